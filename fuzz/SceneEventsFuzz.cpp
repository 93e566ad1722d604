// libFuzzer target: sequences of scene events and mouse messages through the reference host and
// the built plug-in library. Objects are created, selected, deleted and dragged; views are made
// and destroyed, also in the middle of a drag; redraws and per-view queries come in between.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/ReferenceHost.h"
#include "host/StoredForm.h"
#include "host/Views.h"
#include "platform/Platform.h"

namespace {

constexpr int kLargestSteps = 48;
constexpr size_t kLargestObjects = 4;

host::ReferenceHost& loadedHost() {
    static host::ReferenceHost* loaded = [] {
        auto* h = new host::ReferenceHost();
        if (!h->load(host::defaultPluginPath()) || !h->hasObjectType() || !h->hasScene()) std::abort();
        return h;
    }();
    return *loaded;
}

host::BSplineValues objectValues(FuzzedDataProvider& in) {
    host::BSplineValues values;
    const int points = in.ConsumeIntegralInRange<int>(0, 5);
    for (int i = 0; i < points; ++i)
        values.points.push_back({in.ConsumeFloatingPointInRange<double>(-60, 60),
                                 in.ConsumeFloatingPointInRange<double>(-60, 60),
                                 in.ConsumeFloatingPointInRange<double>(-60, 60)});
    values.showControlPoints = in.ConsumeIntegralInRange<int32_t>(0, 1);
    values.resolution = in.ConsumeIntegralInRange<int32_t>(0, 3);
    values.radialDivisions = in.ConsumeIntegralInRange<int32_t>(0, 6);
    return values;
}

const uint32_t kMouseMessages[] = {platform::MsgMouseMove, platform::MsgLButtonDown, platform::MsgLButtonUp,
                                   platform::MsgRButtonDown};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::ReferenceHost& h = loadedHost();
    FuzzedDataProvider in(data, size);
    auto views = std::make_unique<host::Views>(h);
    std::vector<int32_t> ids;  // the host's objects made by this input

    for (int step = 0; step < kLargestSteps && in.remaining_bytes() > 0; ++step) {
        const int pick = in.ConsumeIntegralInRange<int>(0, ids.empty() ? 0 : static_cast<int>(ids.size()) - 1);
        const int32_t id = ids.empty() ? 0 : ids[static_cast<size_t>(pick)];
        switch (in.ConsumeIntegralInRange<int>(0, 9)) {
            case 0:
                if (ids.size() < kLargestObjects) {
                    host::HostObject* made = h.createObjectFrom(host::encodeStoredForm(objectValues(in)));
                    if (made != nullptr) ids.push_back(made->id);
                }
                break;
            case 1:
                if (views) views->select(in.ConsumeBool() ? id : in.ConsumeIntegralInRange<int32_t>(-1, 3));
                break;
            case 2:
                if (!ids.empty()) {
                    if (views) {
                        views->deleteObject(id);
                    } else {
                        // Without views the host still tells the scene before an object goes.
                        h.scene().onEvent(id, 1);
                        h.deleteObject(id);
                    }
                    ids.erase(ids.begin() + pick);
                }
                break;
            case 3:
                if (views) views->redraw();
                break;
            case 4:
            case 5:
            case 6:
                if (views) {
                    const int32_t view = in.ConsumeIntegralInRange<int32_t>(0, host::Views::kCount - 1);
                    const uint32_t message = kMouseMessages[in.ConsumeIntegralInRange<int>(0, 3)];
                    const int32_t x = in.ConsumeIntegralInRange<int32_t>(-10, host::Views::kWidth + 10);
                    const int32_t y = in.ConsumeIntegralInRange<int32_t>(-10, host::Views::kHeight + 10);
                    if (views->view(view).window != nullptr)
                        views->mouse(view, message, x, y, in.ConsumeIntegralInRange<platform::WParam>(0, 3));
                }
                break;
            case 7:
                // The views go (event 8) and come back (event 7).
                views.reset();
                if (in.ConsumeBool()) views = std::make_unique<host::Views>(h);
                break;
            case 8:
                // One view window is destroyed by the host without any event, drag or not.
                if (views) {
                    host::HostView& view = views->view(in.ConsumeIntegralInRange<int32_t>(0, host::Views::kCount - 1));
                    platform::destroyWindow(view.window);
                    view.window = nullptr;
                }
                break;
            case 9:
                if (views) {
                    int32_t out = 0;
                    views->queryView(in.ConsumeIntegralInRange<int32_t>(0, host::Views::kCount - 1), &out);
                    views->view(in.ConsumeIntegralInRange<int32_t>(0, 3)).viewState = in.ConsumeIntegralInRange<int32_t>(0, 3);
                }
                break;
        }
    }
    views.reset();
    for (int32_t id : ids) {
        h.scene().onEvent(id, 1);
        h.deleteObject(id);
    }
    platform::takeTraceLines();
    return 0;
}
