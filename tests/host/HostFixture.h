// Host-side tests load the plug-in built beside them, exactly as the real host does.
#pragma once

#include <gtest/gtest.h>

#include "host/bspline/ObjectFromJson.h"
#include "tests/host/HostCallRecord.h"
#include "host/plugin/ReferenceHost.h"

class LoadedPlugin : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.load(host::defaultPluginPath())) << host.error(); }
    void TearDown() override { host.unload(); }

    host::HostObject* makeObject(const std::string& json = "{}") {
        std::string error;
        host::HostObject* object = host::createObjectFromJsonText(host, json, error);
        EXPECT_NE(object, nullptr) << error;
        return object;
    }

    host::ReferenceHost host;
    HostCallRecord hostCalls{host};  // every host call since the test began
};
