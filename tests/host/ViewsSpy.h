// What the host's views did and were asked, recorded for the tests through the views' observer
// interface, with the hooks that change a record after the host filled it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/views/Views.h"

// A getObjectInfo call as the caller prepared the record, before the host filled it.
struct ObjectInfoRequest {
    int32_t objectId = 0;
    const void* address = nullptr;
    std::vector<uint8_t> bytes;
};

struct ViewSpy {
    std::vector<host::ReceivedMessage> received;  // every message that reached the host's procedure
    std::vector<host::LineCall> lines;            // the plug-in's drawLine calls
    // A non-zero infoResult makes getViewInfo answer it without filling the record; adjustInfo
    // may change the record after the host filled it.
    int32_t infoResult = 0;
    std::function<void(ViewInfo&)> adjustInfo;

    // The mouse messages among `received`.
    std::vector<host::ReceivedMessage> mouseMessages() const {
        std::vector<host::ReceivedMessage> mouse;
        for (const host::ReceivedMessage& m : received)
            if (m.message >= 0x0200 && m.message <= 0x020E) mouse.push_back(m);
        return mouse;
    }
};

class ViewsSpy : public host::ViewsObserver {
public:
    explicit ViewsSpy(host::Views& views) : watched(views) { watched.addObserver(this); }
    ~ViewsSpy() override { watched.removeObserver(this); }
    ViewsSpy(const ViewsSpy&) = delete;
    ViewsSpy& operator=(const ViewsSpy&) = delete;

    ViewSpy& view(int32_t index) { return views[static_cast<size_t>(index)]; }

    // May change a record after getObjectTransform or getObjectInfo filled it.
    std::function<void(ObjectTransform&)> adjustTransform;
    std::function<void(ObjectInfo&)> adjustObjectInfo;

    std::vector<int32_t> redrawRequests;     // every redrawViews argument
    std::vector<ObjectInfoRequest> objectInfoRequests;
    std::vector<int32_t> viewInfoVersions;   // the version each getViewInfo caller set
    std::vector<int32_t> transformVersions;  // the version each getObjectTransform caller set
    int32_t renderCount = 0;

private:
    void redrawAsked(int32_t what) override { redrawRequests.push_back(what); }
    void rendered() override { ++renderCount; }
    void transformAsked(int32_t version) override { transformVersions.push_back(version); }
    void transformFilled(ObjectTransform& record) override {
        if (adjustTransform) adjustTransform(record);
    }
    void objectInfoAsked(int32_t objectId, const ObjectInfo& prepared) override {
        ObjectInfoRequest request;
        request.objectId = objectId;
        request.address = &prepared;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&prepared);
        request.bytes.assign(bytes, bytes + sizeof(ObjectInfo));
        objectInfoRequests.push_back(std::move(request));
    }
    void objectInfoFilled(ObjectInfo& record) override {
        if (adjustObjectInfo) adjustObjectInfo(record);
    }
    int32_t viewInfoAsked(int32_t index, int32_t version) override {
        viewInfoVersions.push_back(version);
        return view(index).infoResult;
    }
    void viewInfoFilled(int32_t index, ViewInfo& record) override {
        if (view(index).adjustInfo) view(index).adjustInfo(record);
    }
    void messageReceived(int32_t index, const host::ReceivedMessage& message) override {
        view(index).received.push_back(message);
    }
    void lineDrawn(int32_t index, const host::LineCall& line) override { view(index).lines.push_back(line); }

    host::Views& watched;
    std::array<ViewSpy, host::Views::kCount> views;
};
