// Allocation failure in every operation the host calls: for n = 1, 2, ... the n-th allocation
// of the operation fails, until the operation runs without reaching it. At every n no exception
// reaches the host, the object keeps its previous state (or takes the new one whole), the
// answers agree with what happened, and no block is left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <functional>
#include <vector>

#include "host/plugin/ReferenceHost.h"
#include "host/bspline/StoredForm.h"
#include "host/views/Views.h"
#include "platform/Platform.h"
#include "tests/alloc/EveryFailure.h"
#include "tests/alloc/FailingAllocator.h"
#include "tests/alloc/PluginObjects.h"
#include "tests/support/ByteStream.h"
#include "tests/support/TextRecord.h"

namespace {

using allocation::everyFailure;
using allocation::failing;

// The stream and the text record are made before the failing stretch, with room enough: the
// host side allocates nothing while armed.
using allocation::kFormRoom;
using testsupport::ByteStream;
using testsupport::TextRecord;

struct Frame {
    int32_t vectors = 0, edges = 0;
    static void OLV_CALL addVector(void* f, double, double, double) { ++static_cast<Frame*>(f)->vectors; }
    static void OLV_CALL addEdge(void* f, int32_t, int32_t) { ++static_cast<Frame*>(f)->edges; }
};

// A form with more points than any small buffer holds, so that reading it must allocate.
std::vector<uint8_t> largeForm(host::BSplineValues values) {
    for (int i = 0; i < 40; ++i) values.points.push_back({1.0 * i, 2.0 - i, 0.5 * i});
    values.radialDivisions = 8;
    values.primitive = 1;
    return host::encodeStoredForm(values);
}

class AllocationFailure : public allocation::PluginObjects {};

TEST_F(AllocationFailure, ReadingAStoredFormTakesAllOrNothing) {
    const std::vector<uint8_t> form = largeForm(newValues());
    int64_t completedAt = 0;
    everyFailure([&](int64_t n) {
        void* object = made({});
        const std::vector<uint8_t> before = stored(object);
        ByteStream in(form);
        int32_t result = 0;
        const bool reached = failing(n, [&] { result = d().readObject(object, ByteStream::read, &in, 0); });
        // A refused form answers ErrDamagedData and keeps the previous values; a taken one
        // answers the stream's result of the last read (the byte count, from this stream).
        const std::vector<uint8_t> after = stored(object);
        if (result == ErrDamagedData) {
            EXPECT_EQ(after, before) << n;
        } else {
            EXPECT_EQ(result, 4) << n;
            EXPECT_EQ(after, form) << n;
        }
        if (!reached) {
            EXPECT_EQ(result, 4);
            completedAt = n;
        }
        d().deleteObject(object);
        return reached;
    });
    EXPECT_GT(completedAt, 1) << "reading a large form allocates";
}

TEST_F(AllocationFailure, ExportClosesItsTextAndChangesNothing) {
    for (int32_t primitive = 0; primitive <= 4; ++primitive) {
        host::BSplineValues values = newValues();
        values.points = {{0, 0, 0}, {10, 5, 2}, {20, -4, 8}, {30, 0, 0}};
        values.primitive = primitive;
        const std::vector<uint8_t> form = host::encodeStoredForm(values);
        everyFailure([&](int64_t n) {
            void* object = made(form);
            TextRecord text(false);
            const bool reached = failing(n, [&] { d().exportObject(object, &text, "tube", TextRecord::take); });
            EXPECT_STREQ(text.last, "// object OlvenarObject exported\n") << n;
            EXPECT_LT(text.longest, size_t{2048});
            EXPECT_EQ(stored(object), form) << n;
            d().deleteObject(object);
            return reached;
        });
    }
}

// The triangles keep the texts of their points' numbers in storage of their own. Without it they
// are formatted from the numbers: every round writes the whole text, or (without the rings'
// storage) the block without its geometry.
TEST_F(AllocationFailure, TrianglesWithoutRoomForTheirPointTextsAreWrittenAlike) {
    struct Digest {
        uint64_t hash = 14695981039346656037ull;  // FNV-1a over every character
        int64_t pieces = 0;
        static void OLV_CALL take(void* context, const char* piece) {
            auto* d = static_cast<Digest*>(context);
            ++d->pieces;
            for (const char* c = piece; *c != '\0'; ++c)
                d->hash = (d->hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
        }
    };
    for (int32_t primitive : {0, 1}) {
        host::BSplineValues values = newValues();
        values.points = {{0, 0, 0}, {10, 5, 2}, {20, -4, 8}, {30, 0, 0}};
        values.primitive = primitive;
        const std::vector<uint8_t> form = host::encodeStoredForm(values);
        Digest whole;
        bool wholeDespiteAFailure = false;
        everyFailure([&](int64_t n) {
            void* object = made(form);
            Digest text;
            const bool reached = failing(n, [&] { d().exportObject(object, &text, "tube", Digest::take); });
            d().deleteObject(object);
            if (n == INT64_MAX) {
                whole = text;
            } else if (reached) {
                const bool same = text.hash == whole.hash && text.pieces == whole.pieces;
                EXPECT_TRUE(same || text.pieces == 2) << "allocation " << n;
                wholeDespiteAFailure = wholeDespiteAFailure || same;
            }
            return reached;
        });
        EXPECT_TRUE(wholeDespiteAFailure) << "primitive " << primitive;
    }
}

// The export's memory does not grow with the object: under one small cap on the bytes live, a
// curve of 200 control points and one of 20,000 are both written whole, for every primitive.
TEST_F(AllocationFailure, ExportNeedsNoMemoryThatGrowsWithTheCurve) {
    struct Sink {
        int64_t pieces = 0;
        bool mesh = false;
        char last[64] = {};
        static void OLV_CALL take(void* context, const char* piece) {
            auto* s = static_cast<Sink*>(context);
            ++s->pieces;
            if (std::strcmp(piece, " mesh2 {\n") == 0) s->mesh = true;
            std::strncpy(s->last, piece, sizeof s->last - 1);
        }
    };
    for (int64_t points : {200, 20000}) {
        host::BSplineValues values = newValues();
        for (int64_t i = 0; i < points; ++i)
            values.points.push_back({std::cos(0.1 * i) * 10.0, std::sin(0.1 * i) * 10.0, 0.05 * i});
        values.resolution = 1;  // points + 1 samples
        values.radialDivisions = 3;
        const int64_t n = points + 1, ring = 3;
        for (int32_t primitive = 0; primitive <= 4; ++primitive) {
            values.primitive = primitive;
            void* object = made({});
            ByteStream form(host::encodeStoredForm(values));
            d().readObject(object, ByteStream::read, &form, 0);
            Sink sink;
            allocation::cap(16 * 1024);
            d().exportObject(object, &sink, "tube", Sink::take);
            allocation::uncap();
            SCOPED_TRACE(std::to_string(points) + " points, primitive " + std::to_string(primitive));
            EXPECT_STREQ(sink.last, "// object OlvenarObject exported\n");
            if (primitive <= 1) {
                EXPECT_EQ(sink.pieces, 2 + 6 * ring * (n - 3));
            } else if (primitive <= 3) {
                EXPECT_EQ(sink.pieces, 2 + 3 * (n - 1));
            } else {
                EXPECT_TRUE(sink.mesh);
            }
            d().deleteObject(object);
        }
    }
}

TEST_F(AllocationFailure, WireFrameIsWholeOrEmpty) {
    const std::vector<uint8_t> form = largeForm(newValues());
    everyFailure([&](int64_t n) {
        void* object = made(form);
        int32_t vectors = 0, edges = 0;
        Frame frame;
        const bool reached = failing(n, [&] {
            d().countWireFrame(object, &vectors, &edges);
            d().buildWireFrame(object, &frame, Frame::addVector, Frame::addEdge);
        });
        // The host protocol has no failure answer here: a build without memory calls nothing.
        const bool whole = frame.vectors == vectors && frame.edges == edges;
        const bool empty = frame.vectors == 0 && frame.edges == 0;
        EXPECT_TRUE(whole || empty) << n;
        EXPECT_GT(vectors, 0);
        if (!reached) {
            EXPECT_TRUE(whole);
        }
        EXPECT_EQ(stored(object), form) << n;
        d().deleteObject(object);
        return reached;
    });
}

TEST_F(AllocationFailure, StoringAndCopyingKeepBothObjectsWhole) {
    const std::vector<uint8_t> form = largeForm(newValues());
    everyFailure([&](int64_t n) {
        void* source = made(form);
        void* target = made({});
        const std::vector<uint8_t> before = stored(target);
        int32_t size = 0;
        ByteStream out(kFormRoom);
        const bool reached = failing(n, [&] {
            size = d().storedSize(source);
            d().writeObject(source, ByteStream::write, &out);
            d().copyObject(target, source);
        });
        EXPECT_EQ(size, static_cast<int32_t>(form.size()));
        EXPECT_EQ(out.bytes(), form);
        const std::vector<uint8_t> copied = stored(target);
        // The copy takes points and shape, and keeps the target's own divisions, resolution and
        // rotation; without memory it leaves the target as it was.
        if (copied != before) {
            const auto values = host::decodeStoredForm(copied);
            EXPECT_TRUE(values.has_value() && values->points.size() == 40u) << n;
        }
        if (!reached) {
            EXPECT_NE(copied, before);
        }
        d().deleteObject(target);
        d().deleteObject(source);
        return reached;
    });
}

TEST_F(AllocationFailure, CreatingAnObjectGivesAWholeObjectOrNone) {
    const std::vector<uint8_t> defaults = [&] {
        void* object = made({});
        const std::vector<uint8_t> bytes = stored(object);
        d().deleteObject(object);
        return bytes;
    }();
    everyFailure([&](int64_t n) {
        void* object = nullptr;
        const bool reached = failing(n, [&] {
            object = d().createObject(&context);
            if (object != nullptr) d().resetObject(object);
        });
        if (object != nullptr) {
            // resetObject has no failure answer: without memory the new object keeps the
            // state it was made with, which is whole too.
            const std::vector<uint8_t> bytes = stored(object);
            EXPECT_TRUE(host::decodeStoredForm(bytes).has_value()) << n;
            if (!reached) {
                EXPECT_EQ(bytes, defaults);
            }
            d().deleteObject(object);
        } else {
            EXPECT_TRUE(reached);
        }
        return reached;
    });
}

TEST_F(AllocationFailure, TheHandshakeAnswersItsFailureValue) {
    everyFailure([&](int64_t n) {
        PluginInfo* info = nullptr;
        int result = -1;
        const bool reached = failing(n, [&] { result = host.library().getDLLInfo(&info); });
        EXPECT_TRUE(result == 0 || result == 1) << n;
        if (result == 1) {
            EXPECT_NE(info, nullptr);
        }
        if (!reached) {
            EXPECT_EQ(result, 1);
        }
        return reached;
    });
}

TEST_F(AllocationFailure, ViewsAreHookedWholeOrNotAtAll) {
    ASSERT_TRUE(host.hasScene());
    host::Views views(host);
    everyFailure([&](int64_t n) {
        views.sendEvent(0, SceneEventViewsGoing);  // every view handed back
        const bool reached = failing(n, [&] { views.sendEvent(0, SceneEventViewsCreated); });
        // Whatever was hooked goes back on event 8; what was not may be hooked by a later 7.
        views.sendEvent(0, SceneEventViewsGoing);
        for (int32_t i = 0; i < host::Views::kCount; ++i)
            EXPECT_EQ(platform::getWindowProc(views.view(i).window), host::Views::hostProcedure()) << n;
        return reached;
    });
}

}  // namespace
