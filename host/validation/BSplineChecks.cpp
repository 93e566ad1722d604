/*
 * Draws BSpline values from a generator with a fixed seed and encodes each set into the stored
 * form, so that a failing round can be repeated.
 */
#include "host/validation/BSplineChecks.h"

#include <random>

#include "host/bspline/StoredForm.h"

namespace host {

std::vector<std::vector<uint8_t>> randomBSplineForms(int count) {
    std::mt19937 random(4711);
    std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0), radius(-50.0, 50.0);
    const int32_t divisionsCases[] = {0, 1, 2, 3, 6, 17, -3};
    const int32_t resolutionCases[] = {0, 1, 2, 5, -1, 40};
    std::vector<std::vector<uint8_t>> forms;
    for (int round = 0; round < count; ++round) {
        BSplineValues values;
        const int points = static_cast<int>(random() % 4);
        for (int i = 0; i < points; ++i)
            values.points.push_back({coordinate(random), coordinate(random), coordinate(random)});
        values.radiusX = radius(random);
        // Rounds 0, 5, 10 and so on force a zero radius, which the continuous distribution would
        // hardly ever hit.
        values.radiusY = round % 5 == 0 ? 0.0 : radius(random);
        values.radialDivisions = divisionsCases[random() % 7];
        values.resolution = resolutionCases[random() % 6];
        values.primitive = static_cast<int32_t>(random() % 5);
        values.wireFrameMode = static_cast<int32_t>(random() % 4);
        // The remainder, 0 to 719, less 360 gives -360 to 359.
        values.crossSectionRotation = static_cast<int32_t>(random() % 720) - 360;
        forms.push_back(encodeStoredForm(values));
    }
    return forms;
}

}  // namespace host
