// Stored forms read through the library's readObject, as a host reads its scene file, with the
// read functions of hosts that answer in their own ways.
#include <cstring>
#include <optional>
#include <vector>

#include "tests/host/HostFixture.h"
#include "tests/support/ByteStream.h"

namespace {

using Answer = testsupport::ByteStream::Answer;

class StoredFormRead : public LoadedPlugin {
protected:
    // readObject of `form` into `object`, through a host whose reads answer `success`, or
    // `failure` for a read that runs past the data (unset: as on success).
    int32_t read(host::HostObject& object, const std::vector<uint8_t>& form, Answer success,
                 std::optional<int32_t> failure, int* reads = nullptr) {
        testsupport::ByteStream in(form);
        in.answer = success;
        in.shortAnswer = failure;
        const int32_t result = host.objectType().readObject(object.pluginObject, testsupport::ByteStream::read, &in, 0);
        if (reads != nullptr) *reads = in.calls;
        return result;
    }
};

// A form that ends before its count has arrived is no object: under every convention the
// object keeps what it held and the host is told the read failed.
TEST_F(StoredFormRead, AFormThatEndsBeforeItsCountIsRefused) {
    host::HostObject* object = makeObject();
    ASSERT_NE(object, nullptr);
    const std::vector<uint8_t> whole = host.storedForm(*object);
    ASSERT_EQ(whole.size(), 165u);
    const struct {
        const char* host;
        Answer success;
        std::optional<int32_t> failure;
    } hosts[] = {
        {"bytes moved", Answer::bytesMoved(), std::nullopt},
        {"1 for success", Answer::code(1), 0},
        {"0 for success", Answer::code(0), -1},
        {"0 for success, never telling", Answer::code(0), std::nullopt},
        {"2 for success, never telling", Answer::code(2), std::nullopt},
    };
    for (const auto& h : hosts) {
        for (size_t length = 0; length <= 4; ++length) {
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
            const int32_t result = read(*object, cut, h.success, h.failure);
            EXPECT_LT(result, 0) << h.host << ", " << length << " bytes";
            EXPECT_EQ(host.storedForm(*object), whole) << h.host << ", " << length << " bytes";
        }
    }
}

// 45 bytes declaring the most points a 64-bit host could be told the size of, read through a
// host that answers the bytes moved and through one whose answers fit no convention and never
// tell the end: the read stops where the data does (on a 32-bit build at the count, more than
// such a host could hold), and the object is kept.
TEST_F(StoredFormRead, AHugeCountInAShortFormCostsOnlyTheDataThatCame) {
    host::HostObject* object = makeObject();
    ASSERT_NE(object, nullptr);
    const std::vector<uint8_t> whole = host.storedForm(*object);
    ASSERT_EQ(whole.size(), 165u);
    std::vector<uint8_t> form(whole.begin(), whole.begin() + 5);
    const int32_t declared = (INT32_MAX - 45) / 24;
    std::memcpy(&form[1], &declared, 4);
    form.insert(form.end(), whole.end() - 40, whole.end());
    for (Answer success : {Answer::code(2), Answer::bytesMoved()}) {
        int reads = 0;
        EXPECT_LT(read(*object, form, success, std::nullopt, &reads), 0);
        // The version, the count, the five doubles that the 40 bytes hold, and the one after.
        EXPECT_LE(reads, 2 + 5 + 1);
        EXPECT_EQ(host.storedForm(*object), whole);
    }
}

// A host that answers 1 for the version byte and 2 for every other read fits no convention;
// its whole form loads all the same.
TEST_F(StoredFormRead, AHostOfNoConventionLoadsAWholeForm) {
    host::HostObject* source = makeObject(R"({"points": [[1, 2, 3], [4, 5, 6]], "radiusX": 3.5, "resolution": 7})");
    host::HostObject* target = makeObject();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    const std::vector<uint8_t> form = host.storedForm(*source);
    struct FirstOneThenTwo {
        testsupport::ByteStream stream;
        static int32_t OLV_CALL read(void* context, void* buffer, int32_t byteCount) {
            auto* self = static_cast<FirstOneThenTwo*>(context);
            testsupport::ByteStream::read(&self->stream, buffer, byteCount);
            return self->stream.calls == 1 ? 1 : 2;
        }
    } in{testsupport::ByteStream(form)};
    EXPECT_EQ(host.objectType().readObject(target->pluginObject, FirstOneThenTwo::read, &in, 0), 2);
    EXPECT_EQ(host.storedForm(*target), form);
}

}  // namespace
