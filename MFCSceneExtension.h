// The base of scene extensions (kind 2, version 201): thirteen operations that the host's
// SceneDescriptor entries reach through the process-wide scene-extension slot.
#pragma once

#include <cstdint>

#include "MFCPluginExtension.h"

class MFCSceneExtension : public MFCExtensionOfKind<MFCSceneExtension, SceneDescriptor, ExtensionKindScene> {
public:
    explicit MFCSceneExtension(const uint8_t* identifier);

    // Operations in slot order; the defaults answer 0 (or nothing) and change nothing.
    virtual void initialise() {}
    virtual int32_t onEvent(int32_t objectId, int32_t eventCode);
    virtual int32_t operation3(int32_t a, int32_t b, int32_t c);
    virtual int32_t operation4(int32_t a);
    virtual int32_t operation5(int32_t a, int32_t b, int32_t c);
    virtual int32_t operation6(int32_t a, int32_t b, int32_t c);
    virtual int32_t onViewRedraw(int32_t redrawCode, ViewInfo* view);
    virtual int32_t operation8(int32_t a, int32_t b, int32_t c);
    virtual void operation9(int32_t a, int32_t b);
    virtual void operation10(int32_t a);
    // 1, and `out` untouched, unless an extension knows better.
    virtual int32_t queryView(int32_t viewHandle, int32_t* out);
    virtual int32_t operation12(int32_t a);
    virtual void operation13(int32_t a);

protected:
    // Writes the callback entries 644 to 688 (byte 652 stays the host's).
    static void writeCallbacks(SceneDescriptor* descriptor);
};
