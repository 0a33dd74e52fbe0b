#include "engine/CalculationResult.h"

namespace cablesel {

std::string_view resultFieldName(ResultField field) {
    switch (field) {
        case ResultField::maxSag: return "maxSag";
        case ResultField::maxTension: return "maxTension";
        case ResultField::plus5Sag: return "plus5Sag";
        case ResultField::plus5Tension: return "plus5Tension";
        case ResultField::longTermLoad: return "longTermLoad";
        case ResultField::plus50Sag: return "plus50Sag";
        case ResultField::plus50Tension: return "plus50Tension";
        case ResultField::minus50Sag: return "minus50Sag";
        case ResultField::minus50Tension: return "minus50Tension";
        case ResultField::iceOnlySag: return "iceOnlySag";
        case ResultField::iceOnlyTension: return "iceOnlyTension";
        case ResultField::windOnlySag: return "windOnlySag";
        case ResultField::windOnlyTension: return "windOnlyTension";
    }
    return {};
}

double& CalculationResult::value(ResultField field) {
    switch (field) {
        case ResultField::maxSag: return maxSag;
        case ResultField::maxTension: return maxTension;
        case ResultField::plus5Sag: return plus5Sag;
        case ResultField::plus5Tension: return plus5Tension;
        case ResultField::longTermLoad: return longTermLoad;
        case ResultField::plus50Sag: return plus50Sag;
        case ResultField::plus50Tension: return plus50Tension;
        case ResultField::minus50Sag: return minus50Sag;
        case ResultField::minus50Tension: return minus50Tension;
        case ResultField::iceOnlySag: return iceOnlySag;
        case ResultField::iceOnlyTension: return iceOnlyTension;
        case ResultField::windOnlySag: return windOnlySag;
        case ResultField::windOnlyTension: return windOnlyTension;
    }
    return maxSag;
}

double CalculationResult::value(ResultField field) const { return const_cast<CalculationResult&>(*this).value(field); }

}  // namespace cablesel
