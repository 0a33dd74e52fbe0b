#pragma once

#include <array>
#include <string>
#include <string_view>

namespace cablesel {

// The thirteen shown numbers, in the order the engine hands them over.
enum class ResultField {
    maxSag,
    maxTension,
    plus5Sag,
    plus5Tension,
    longTermLoad,
    plus50Sag,
    plus50Tension,
    minus50Sag,
    minus50Tension,
    iceOnlySag,
    iceOnlyTension,
    windOnlySag,
    windOnlyTension,
};

inline constexpr std::array<ResultField, 13> kResultFields = {
    ResultField::maxSag,          ResultField::maxTension, ResultField::plus5Sag,       ResultField::plus5Tension,
    ResultField::longTermLoad,    ResultField::plus50Sag,  ResultField::plus50Tension,  ResultField::minus50Sag,
    ResultField::minus50Tension,  ResultField::iceOnlySag, ResultField::iceOnlyTension, ResultField::windOnlySag,
    ResultField::windOnlyTension,
};

// The field's name as the code and the JSON output spell it ("maxSag").
std::string_view resultFieldName(ResultField field);

// Everything one calculation shows; numbers unrounded.
struct CalculationResult {
    double maxSag = 0;
    double maxTension = 0;
    double plus5Sag = 0;
    double plus5Tension = 0;
    double longTermLoad = 0;
    double plus50Sag = 0;
    double plus50Tension = 0;
    double minus50Sag = 0;
    double minus50Tension = 0;
    double iceOnlySag = 0;
    double iceOnlyTension = 0;
    double windOnlySag = 0;
    double windOnlyTension = 0;
    double rating = 0;    // kN, ratedLoad of the last evaluated row
    std::string verdict;  // the last verdict written
    bool noCableFits = false;
    int rowsEvaluated = 0;

    double& value(ResultField field);
    double value(ResultField field) const;
};

// How the engine hands each shown value to whoever displays it, the moment
// it is computed.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    virtual void showValue(ResultField field, double value) = 0;
    virtual void showVerdict(const std::string& verdict) = 0;
};

}  // namespace cablesel
