// The object base: construction rules, channels and the calls into the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Olvenar/OlvenarObject.h"

namespace {

using olvenar::OlvenarObject;

// Checks the base object's contract with its host by handing it callbacks that note what they
// receive. Host callbacks are plain function pointers, so what they see goes into static members,
// which outlive a single test; a test that counts calls or texts resets them first. The remaining
// tests use the running byte total that the write primitives return, on which storedSize() is
// built.
struct Recorder {
    static std::vector<std::string> texts;
    static void* lastContext;
    static void OLV_CALL text(void* context, const char* piece) {
        lastContext = context;
        texts.emplace_back(piece);
    }
    static int changedCalls;
    static int32_t OLV_CALL changed(void*, int32_t code) {
        ++changedCalls;
        return 100 + code;
    }
};
std::vector<std::string> Recorder::texts;
void* Recorder::lastContext = nullptr;
int Recorder::changedCalls = 0;

TEST(ObjectBase, ConstructionClearsTheSharedChannelContext) {
    int context = 0;
    MFCPluginObject::enterTextOperation(Recorder::text, &context);
    // Shows the context really was set, so the null after construction can only come from the
    // constructor.
    ASSERT_EQ(MFCPluginObject::sharedChannelContext(), &context);
    OlvenarObject object(nullptr);
    EXPECT_EQ(MFCPluginObject::sharedChannelContext(), nullptr);
    EXPECT_EQ(object.streamFn, nullptr);
    EXPECT_EQ(object.countedBytes, 0);
    EXPECT_FALSE(object.countOnly);
    EXPECT_EQ(object.readArg, 0);
    EXPECT_EQ(object.flags, 0u);
}

TEST(ObjectBase, WritePrimitivesInCountOnlyModeCountAndCallNothing) {
    OlvenarObject object(nullptr);
    static int calls = 0;
    // A lambda converts to a function pointer only without captures, which is why the counter is
    // static.
    object.enterStreamOperation([](void*, void*, int32_t) -> int32_t { return ++calls, 0; }, nullptr, 0);
    object.countOnly = true;
    const double d = 1;
    // Each write returns the running total, not its own size: 8, then 8 + 4 = 12, 12 + 1 = 13 and
    // 13 + 5 = 18.
    EXPECT_EQ(object.write8(&d), 8);
    EXPECT_EQ(object.write4(&d), 12);
    EXPECT_EQ(object.write1(&d), 13);
    EXPECT_EQ(object.writeBlock(&d, 5), 18);
    EXPECT_EQ(object.countedBytes, 18);
    EXPECT_EQ(calls, 0);
    object.countOnly = false;
    // The same primitive now reaches the stream, so the zero above was due to the mode.
    object.write4(&d);
    EXPECT_EQ(calls, 1);
}

TEST(ObjectBase, WriteTextIsOneHostCallPerPieceCutToItsBuffer) {
    int context = 0;
    Recorder::texts.clear();
    MFCPluginObject::enterTextOperation(Recorder::text, &context);
    MFCPluginObject::writeText("merge {  // %s\n", "BSpline001");
    const std::string longText(5000, 'x');
    MFCPluginObject::writeText("%s", longText.c_str());
    // Two pieces for two calls: the 5000 characters are cut at 2047, not carried over into a
    // further call.
    ASSERT_EQ(Recorder::texts.size(), 2u);
    EXPECT_EQ(Recorder::texts[0], "merge {  // BSpline001\n");
    EXPECT_EQ(Recorder::texts[1], std::string(2047, 'x'));
    EXPECT_EQ(Recorder::lastContext, &context);
}

TEST(ObjectBase, HostCallsReadTheContextAtCallTimeAndSkipWhatIsMissing) {
    OlvenarObject orphan(nullptr);
    EXPECT_EQ(orphan.notifyChanged(ChangeCodeObjectChanged), ErrNoHostFunction);
    EXPECT_EQ(orphan.callHost(1, 2), ErrNoHostFunction);
    EXPECT_EQ(orphan.queryObjectInfo(nullptr), ErrNoHostFunction);

    ObjectHostContext context{};
    OlvenarObject object(&context);
    // A context whose function pointer is null answers the same as no context at all.
    EXPECT_EQ(object.notifyChanged(ChangeCodeObjectChanged), ErrNoHostFunction);
    context.objectChanged = Recorder::changed;  // filled in after creation: read at call time
    Recorder::changedCalls = 0;
    // The recorder returns 100 plus the code, so 112 proves both that code 12 was passed and that
    // the host's answer comes back unchanged.
    EXPECT_EQ(object.notifyChanged(ChangeCodeObjectChanged), 112);
    EXPECT_EQ(Recorder::changedCalls, 1);
}

}  // namespace

namespace {

// An object whose stored form is given as blocks of these sizes (only ever counted).
struct BlockForm : OlvenarObject {
    explicit BlockForm(std::vector<int32_t> sizes) : OlvenarObject(nullptr), blocks(std::move(sizes)) {}
    int32_t writeData() override {
        int32_t last = 0;
        // The null data pointer is acceptable because counting never reads it. The last running
        // total stands for the whole form.
        for (int32_t n : blocks) last = writeBlock(nullptr, n);
        return last;
    }
    std::vector<int32_t> blocks;
};

TEST(ObjectBase, StoredSizeBeyond2GBIsRefusedNotWrapped) {
    // This is INT32_MAX - 15, so 15 more bytes land exactly on the limit and 16 go one past it.
    const int32_t big = 0x7FFFFFF0;
    EXPECT_EQ(BlockForm({big}).storedSize(), big);
    EXPECT_EQ(BlockForm({big, 15}).storedSize(), INT32_MAX);
    EXPECT_EQ(BlockForm({big, 16}).storedSize(), ErrNotSupported);
    // Three such blocks added in 32 bits would wrap to 2147483600, a believable positive size, so
    // the overflow must be remembered once it happens.
    EXPECT_EQ(BlockForm({big, big, big}).storedSize(), ErrNotSupported);
}

}  // namespace
