// The host side of the allocation tests: the plug-in loaded, and its objects made and read
// through the descriptor with a context whose host functions answer without allocating, so
// that while a failure is armed only the plug-in allocates.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/bspline/StoredForm.h"
#include "host/plugin/ReferenceHost.h"
#include "tests/support/ByteStream.h"

namespace allocation {

// Room for a stored form, made before any failing stretch.
constexpr size_t kFormRoom = 8192;

class PluginObjects : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.load(host::defaultPluginPath())) << host.error();
        ASSERT_TRUE(host.hasObjectType());
    }
    void TearDown() override { host.unload(); }

    ObjectTypeDescriptor& d() { return host.objectType(); }

    // A new object, with `form` read into it when there is one.
    void* made(const std::vector<uint8_t>& form) {
        void* object = d().createObject(&context);
        d().resetObject(object);
        if (!form.empty()) {
            testsupport::ByteStream in(form);
            d().readObject(object, testsupport::ByteStream::read, &in, 0);
        }
        return object;
    }
    std::vector<uint8_t> stored(void* object) {
        testsupport::ByteStream out(kFormRoom);
        d().writeObject(object, testsupport::ByteStream::write, &out);
        return out.bytes();
    }
    // The values of the plug-in's new object, without its points.
    host::BSplineValues newValues() {
        void* object = made({});
        std::optional<host::BSplineValues> values = host::decodeStoredForm(stored(object));
        d().deleteObject(object);
        EXPECT_TRUE(values.has_value());
        if (!values) return {};
        values->points.clear();
        return *values;
    }

    static int32_t OLV_CALL hostCallback(void*, int32_t, int32_t) { return 0; }
    static int32_t OLV_CALL fillObjectInfo(void*, ObjectInfo*) { return 0; }
    static int32_t OLV_CALL objectChanged(void*, int32_t) { return 0; }

    host::ReferenceHost host;
    ObjectHostContext context = [] {
        ObjectHostContext c{};
        c.hostCallback = hostCallback;
        c.fillObjectInfo = fillObjectInfo;
        c.objectChanged = objectChanged;
        return c;
    }();
};

}  // namespace allocation
