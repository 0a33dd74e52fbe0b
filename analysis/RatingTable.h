#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/LoadedDesign.h"
#include "engine/Calculation.h"

namespace cablesel {

enum class RatingStatus { selected, passes, fails, error };

// "selected", "passes", "fails" or "error".
std::string_view ratingStatusName(RatingStatus status);
// As the user reads it: "выбран", "проходит", "не проходит" or "ошибка".
std::string_view ratingStatusCaption(RatingStatus status);

// One candidate of the fibre group. An error row keeps only its catalogue
// values (slot to massPerKm); its figures stay 0.
struct RatingRow {
    int slot = 0;
    double rating = 0;                     // kN
    double maxPermissibleLoad = 0;         // kN
    double diameter = 0;                   // mm
    double massPerKm = 0;                  // kg/km
    double maxTension = 0;                 // kN, maximum wind and ice
    double designTension = 0;              // kN, what the search compares
    double utilisationPercent = 0;         // of maxPermissibleLoad
    double supportTension = 0;             // kN, at the supports, maximum wind and ice
    double supportUtilisationPercent = 0;  // supportTension of maxPermissibleLoad
    double longTermLoad = 0;               // kN
    double plus5Tension = 0;               // kN
    double longTermUtilisationPercent = 0;
    double largestSag = 0;          // m, in the plane of the load
    double largestVerticalSag = 0;  // m
    RatingStatus status = RatingStatus::passes;
    std::optional<std::string> error;
};

// Every candidate of the request's group, each evaluated on its own, beside
// the outcome of the calculation for the same request.
struct RatingTable {
    std::optional<std::string> verdict;           // the calculation's last verdict, none when it failed
    std::optional<std::string> calculationError;  // the calculation's error, when it failed
    std::vector<RatingRow> rows;                  // weakest first
};

// A fault of one row goes into that row; an error of the request or the
// catalogue is raised as EngineError.
RatingTable computeRatingTable(const InputTexts& texts, const CalculationOptions& options);

// The same for a design already loaded; raises nothing of its own.
RatingTable computeRatingTable(const LoadedDesign& design, const CalculationOptions& options);

}  // namespace cablesel
