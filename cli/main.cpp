// Prints the design request and climatic coefficients of the window's
// default inputs; grows into the batch command.
#include <iostream>

#include "engine/ClimateCoefficients.h"
#include "engine/DesignRequest.h"
#include "engine/EngineError.h"
#include "engine/NumberText.h"

int main() {
    using namespace cablesel;
    try {
        const DesignRequest request = parseDesignRequest(InputTexts{}, ".");
        checkDesignLimits(request);
        const ClimateCoefficients c = deriveClimateCoefficients(request);
        const auto show = [](const char* name, double v) { std::cout << name << " = " << formatGeneral(v, ".") << '\n'; };
        show("installationSag", request.installationSag);
        show("reducedHeight", request.reducedHeight);
        show("fibreGroup", request.fibreGroup);
        show("windPressure", c.windPressure);
        show("icingWindPressure", c.icingWindPressure);
        show("windNonUniformity", c.windNonUniformity);
        show("spanFactor", c.spanFactor);
        show("heightWindFactor", c.heightWindFactor);
        show("dragCoefficient", c.dragCoefficient);
        show("iceThickness", c.iceThickness);
        show("iceHeightFactor", c.iceHeightFactor);
        show("iceDiameterFactor", c.iceDiameterFactor);
    } catch (const EngineError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
