// The description table against the plug-in it describes, and the reader of descriptions and
// points texts: what is taken, what is refused and how it is said.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "host/bspline/ObjectFromJson.h"
#include "host/panel/Panel.h"
#include "host/bspline/PointsText.h"
#include "tests/host/HostFixture.h"

namespace {

// Checks the kDescription table from several sides: the bytes it claims in the stored form, the
// panel controls it names, the limits asked from the panel, and the JSON reader built around it.
// Tests that need the plug-in use this fixture, which also writes temporary input files; the
// table, JSON and points-text tests run without it. The creation tests follow the whole path, from
// a file through parsing and limit checks to an object in the host or a reported fault.
class Description : public LoadedPlugin {
protected:
    // A file of this run's own with `text` in it.
    std::string file(const std::string& text) {
        // The clock's tick count goes into the folder name, so that files all called object.json
        // can exist side by side within one test.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            ("olvenar-description-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
        // Recorded before the file is written, so TearDown removes the folder even if the write
        // fails.
        folders.push_back(folder);
        const std::string path = (folder / "object.json").string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed out. Binary mode keeps the bytes exactly as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Overriding replaces the base version, so it has to be called here explicitly; it runs last,
    // once the files are gone.
    void TearDown() override {
        for (const auto& folder : folders) std::filesystem::remove_all(folder);
        LoadedPlugin::TearDown();
    }
    std::vector<std::filesystem::path> folders;
};

// The value bytes after the points are each one field's, and every byte is somebody's.
TEST(DescriptionTable, CoversTheStoredValuesOnceEach) {
    // One counter per stored byte. After the loop, 0 means a gap between fields and 2 means two
    // fields overlap.
    std::vector<int> owners(host::kStoredValueBytes, 0);
    // Seeded with the points key, so that a field reusing that name fails the insert below just as
    // a repeated field key does.
    std::set<std::string> keys = {host::kPointsKey};
    for (const host::DescriptionField& field : host::kDescription) {
        const size_t width = field.type == host::ValueType::Real ? 8 : 4;
        // Has to stop the test rather than just record a failure: the next loop would otherwise
        // write past the end of owners.
        ASSERT_LE(field.formOffset + width, host::kStoredValueBytes) << field.key;
        for (size_t b = field.formOffset; b < field.formOffset + width; ++b) ++owners[b];
        EXPECT_TRUE(keys.insert(field.key).second) << field.key;
    }
    for (size_t b = 0; b < owners.size(); ++b) EXPECT_EQ(owners[b], 1) << "byte " << b;
}

// The control the table names runs the value the table places: applied through the panel,
// the value comes back from the plug-in's stored form at the table's offset.
TEST_F(Description, EachControlSetsTheValueAtTheTablesPlace) {
    host::HostObject* object = makeObject();
    ASSERT_NE(object, nullptr);
    host::Panel panel(host);
    panel.show(object);
    int32_t next = 1;
    for (const host::DescriptionField& field : host::kDescription) {
        // Switches get 1; the other fields get 2, 3, 4 and so on, since next is raised before use
        // and only for them. No two of those fields share a number, so a value that lands in
        // another field's place is noticed.
        const double value = field.type == host::ValueType::Switch ? 1.0 : ++next;
        panel.apply(field.control, value);
        // Read back from the object's stored form, not from the panel, so a control that only
        // changed its own display would fail.
        const auto values = host::currentValues(host, *object);
        ASSERT_TRUE(values.has_value());
        EXPECT_EQ(host::valueOf(*values, field), value) << field.key;
    }
}

// The stored form of the plug-in's new object reads and writes back bit for bit.
TEST_F(Description, ReadsAndWritesTheNewObjectsFormBackWhole) {
    host::HostObject* object = host.createObject();
    ASSERT_NE(object, nullptr);
    const std::vector<uint8_t> form = host.storedForm(*object);
    const auto values = host::decodeStoredForm(form);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(host::encodeStoredForm(*values), form);
    // A form just one byte short must be refused as a whole, not decoded in part.
    EXPECT_FALSE(host::decodeStoredForm(std::vector<uint8_t>(form.begin(), form.end() - 1)).has_value());
}

// The ranges and the values are the plug-in's: its fields' ranges, its list's entries.
TEST_F(Description, AsksThePanelForTheLimits) {
    host::HostObject* object = makeObject();
    ASSERT_NE(object, nullptr);
    std::string error;
    const auto limits = host::askLimits(host, *object, error);
    ASSERT_TRUE(limits.has_value()) << error;
    // Limits are matched to table entries by position alone, so the sizes must agree before both
    // are indexed with i.
    ASSERT_EQ(limits->size(), std::size(host::kDescription));
    host::Panel panel(host);
    panel.show(object);
    for (size_t i = 0; i < limits->size(); ++i) {
        const host::DescriptionField& field = host::kDescription[i];
        const host::FieldLimits& limit = (*limits)[i];
        if (field.source == host::ValueSource::NumericField) {
            NumericFieldInfo info{};
            ASSERT_EQ(panel.describe(field.control, &info), 1) << field.key;
            EXPECT_EQ(limit.minimum, info.minimum) << field.key;
            EXPECT_EQ(limit.maximum, info.maximum) << field.key;
            EXPECT_TRUE(limit.names.empty()) << field.key;
        } else {
            // Fields that are not numeric take their limits from a list of names: five names give
            // 0 to 4.
            EXPECT_EQ(limit.minimum, 0.0) << field.key;
            EXPECT_EQ(limit.maximum, static_cast<double>(limit.names.size() - 1)) << field.key;
        }
    }
    // The order matters as much as the names, because a primitive is given by its index in this
    // list.
    const std::vector<std::string> primitives = {"Triangle", "Smooth Triangle", "Sphere", "Box", "Mesh"};
    for (size_t i = 0; i < limits->size(); ++i) {
        if (std::string(host::kDescription[i].key) == "primitive") {
            EXPECT_EQ((*limits)[i].names, primitives);
        }
    }
}

// Each value just outside its limits is refused, naming the key and the values there are; the
// ends are taken; a key not given is not checked.
TEST_F(Description, RefusesEachValueJustOutsideAndTakesTheEnds) {
    host::HostObject* object = makeObject();
    std::string error;
    const auto limits = host::askLimits(host, *object, error);
    ASSERT_TRUE(limits.has_value()) << error;
    for (size_t i = 0; i < limits->size(); ++i) {
        const host::DescriptionField& field = host::kDescription[i];
        const host::FieldLimits& limit = (*limits)[i];
        // For limits of 0 to 4 the values are 0, 4, -1 and 5. The same formula decides below what
        // checkValues should answer, so the ends count as inside.
        for (const double value : {limit.minimum, limit.maximum, limit.minimum - 1, limit.maximum + 1}) {
            host::BSplineValues values;
            host::setValue(values, field, value);
            std::vector<bool> given(limits->size(), false);
            const bool inside = value >= limit.minimum && value <= limit.maximum;
            // With no key marked as given, even the values outside the limits must pass. Only
            // after given[i] is set does the same value count.
            EXPECT_TRUE(host::checkValues(values, given, *limits, error)) << field.key;
            given[i] = true;
            EXPECT_EQ(host::checkValues(values, given, *limits, error), inside) << field.key << " " << value;
            if (inside) continue;
            EXPECT_NE(error.find(std::string("\"") + field.key + "\""), std::string::npos) << error;
            // Numeric fields have no names, so this loop does nothing for them; for the others the
            // message must list every possible name.
            for (const std::string& name : limit.names) EXPECT_NE(error.find(name), std::string::npos) << error;
        }
    }
}

// The error is a fragment looked for anywhere in the message, so a case need not spell out the
// whole text.
struct JsonCase {
    const char* json;
    const char* error;  // null: taken
};

TEST(DescriptionJson, TakesWholeNumbersAndRefusesWhatIsNotTheKeysType) {
    // Integer keys go by value, not spelling: 6.0, 4e0 and -0.0 pass, while 6.5 fails and
    // 2147483648 is one past the largest 32-bit integer. true and false are taken by
    // showControlPoints but refused by the integer and real keys tried here. Points are counted
    // from 0 in messages. 1e999 does not fit a double and is reported as malformed JSON, not as a
    // value out of range.
    const JsonCase cases[] = {
        {R"({"radialDivisions": 6.0, "resolution": 4e0, "primitive": -0.0})", nullptr},
        {R"({"showControlPoints": true})", nullptr},
        {R"({"showControlPoints": false, "radiusX": 3})", nullptr},
        {R"({"radialDivisions": 6.5})", "\"radialDivisions\" must be a 32-bit integer, not 6.5"},
        {R"({"resolution": 3e10})", "\"resolution\" must be a 32-bit integer"},
        {R"({"resolution": 2147483648})", "\"resolution\" must be a 32-bit integer"},
        {R"({"radialDivisions": true})", "\"radialDivisions\" must be a 32-bit integer, not true"},
        {R"({"primitive": false})", "\"primitive\" must be a 32-bit integer, not false"},
        {R"({"radiusX": true})", "\"radiusX\" must be a number, not true"},
        {R"({"radiusX": {"a": 1}})", "\"radiusX\" must be a number"},
        {R"({"radiusY": [1]})", "\"radiusY\" must be a number"},
        {R"({"primitive": "box"})", "\"primitive\" must be a 32-bit integer"},
        {R"({"raduisX": 2})", "unknown key \"raduisX\" (did you mean \"radiusX\"?)"},
        {R"({"points": 5})", "\"points\" must be a list of [x, y, z]"},
        {R"({"points": [[0, 0, 0], [1, 2]]})", "point 1 is not three numbers"},
        {R"({"points": [[0, 0, 0, 0]]})", "point 0 is not three numbers"},
        {R"({"points": [[0, [0], 0]]})", "point 0 is not three numbers"},
        {R"({"points": [[0, true, 0]]})", "point 0 is not three numbers"},
        {R"({"points": [{"x": 0}]})", "point 0 is not three numbers"},
        {R"([1, 2])", "must be a JSON object"},
        {R"({"radiusY": 1e999})", "malformed JSON"},
        {R"({"points": [[0, 0, 0]])", "malformed JSON"},
        {R"({} {})", "malformed JSON"},
    };
    const host::BSplineValues defaults;
    for (const JsonCase& c : cases) {
        std::string error;
        const auto values = host::parseObjectJson(c.json, defaults, error);
        if (c.error == nullptr) {
            EXPECT_TRUE(values.has_value()) << c.json << ": " << error;
        } else {
            EXPECT_FALSE(values.has_value()) << c.json;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
        }
    }
}

TEST(DescriptionJson, ReadsTheValuesAndKeepsTheDefaultsOfMissingKeys) {
    // The defaults are given values of their own here, so that a missing key can be seen to keep
    // the caller's value.
    host::BSplineValues defaults;
    defaults.points = {{1, 2, 3}};
    defaults.radiusY = 4.5;
    std::string error;
    auto values = host::parseObjectJson(R"({"radialDivisions": 6.0, "showControlPoints": true, "radiusX": 2})", defaults,
                                        error);
    ASSERT_TRUE(values.has_value()) << error;
    EXPECT_EQ(values->radialDivisions, 6);
    // The stored switch is an integer, so true arrives as 1.
    EXPECT_EQ(values->showControlPoints, 1);
    EXPECT_EQ(values->radiusX, 2.0);
    EXPECT_EQ(values->radiusY, 4.5);
    EXPECT_EQ(values->points, defaults.points);
    // A key given twice counts once, the last time, as a JSON object keeps it.
    values = host::parseObjectJson(R"({"points": [[0, 0, 0]], "points": [[7, 8, 9], [1, 1, 1]], "resolution": 2})",
                                   defaults, error);
    ASSERT_TRUE(values.has_value()) << error;
    // The later list replaces the earlier one instead of being appended: two points, not three.
    const std::vector<std::array<double, 3>> points = {{7, 8, 9}, {1, 1, 1}};
    EXPECT_EQ(values->points, points);
    EXPECT_EQ(values->resolution, 2);
}

// An unknown key of a megabyte is shown by its first characters, not echoed whole.
TEST(DescriptionJson, ShortensALongUnknownKey) {
    const std::string key(1 << 20, 'k');
    std::string error;
    // The text is well-formed JSON, so it is the key that gets refused and not the syntax.
    EXPECT_FALSE(host::parseObjectJson("{\"" + key + "\": 1}", host::BSplineValues{}, error).has_value());
    // The message is cut for the test's own output too, in case shortening fails and it runs to a
    // megabyte.
    EXPECT_NE(error.find("unknown key \"kkk"), std::string::npos) << error.substr(0, 200);
    EXPECT_LT(error.size(), 300u);
}

// A failed creation leaves no object in the host; a good one leaves one.
TEST_F(Description, LeavesNoObjectBehindWhenRefused) {
    // The good text must stay last: its object remains in the host, and the count of 0 expected
    // for the refused texts would no longer hold after it.
    for (const char* text : {R"({"primitive": 5})", R"({"raduisX": 1})", "{", R"({"radiusX": 0.5})"}) {
        std::string error;
        host::InputFault fault = host::InputFault::None;
        host::HostObject* object = host::createCheckedObject(host, file(text), error, &fault);
        const bool good = std::string(text) == R"({"radiusX": 0.5})";
        EXPECT_EQ(object != nullptr, good) << text << ": " << error;
        EXPECT_EQ(host.objects().size(), good ? 1u : 0u) << text;
        // A value out of range, an unknown key and broken JSON all count as Refused; Unreadable is
        // kept for files that cannot be read at all.
        EXPECT_EQ(fault, good ? host::InputFault::None : host::InputFault::Refused) << text;
    }
}

TEST_F(Description, NamesThePrimitivesOfThePanelsList) {
    std::string error;
    EXPECT_EQ(host::createCheckedObject(host, file(R"({"primitive": 5})"), error), nullptr);
    EXPECT_NE(error.find("\"primitive\" is 5, outside 0..4, the values there are 0 Triangle, 1 Smooth Triangle, 2 "
                         "Sphere, 3 Box, 4 Mesh"),
              std::string::npos)
        << error;
}

TEST_F(Description, SaysWhyAFileCannotBeRead) {
    // The file is written only to get a folder that exists; its content is never read here.
    const std::string folder = std::filesystem::path(file("{}")).parent_path().string();
    std::string error;
    host::InputFault fault = host::InputFault::None;
    EXPECT_EQ(host::createCheckedObject(host, folder + "/none.json", error, &fault), nullptr);
    EXPECT_EQ(fault, host::InputFault::Unreadable);
    EXPECT_NE(error.find("cannot read " + folder + "/none.json: No such file or directory"), std::string::npos) << error;
    // Passing the folder itself gives a path that exists but has no text to read, a different
    // failure from the missing file above.
    EXPECT_EQ(host::createCheckedObject(host, folder, error, &fault), nullptr);
    EXPECT_EQ(fault, host::InputFault::Unreadable);
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    EXPECT_TRUE(host.objects().empty());
}

// A text longer than the bound is refused once the bound is passed, and says so.
TEST_F(Description, RefusesATextPastTheBound) {
    // 100 spaces and two braces make 102 bytes. A limit of 101 must refuse the text and a limit of
    // 102 must take it, so the bound itself is still allowed.
    const std::string path = file(std::string(100, ' ') + "{}");
    for (const uint64_t limit : {uint64_t{101}, uint64_t{102}}) {
        host::InputFile input(path, limit);
        std::string error;
        // Opening succeeds for both limits; a text that is too long only shows while it is being
        // read.
        ASSERT_TRUE(input.open(error)) << error;
        std::istream in(&input);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Asked after the stream has been read to its end, since the reader may simply see a
        // shorter text and only the buffer knows why it stopped.
        const host::InputFault fault = input.fault(error);
        EXPECT_EQ(fault, limit == 102 ? host::InputFault::None : host::InputFault::Refused) << limit;
        if (fault != host::InputFault::None) {
            EXPECT_NE(error.find("longer than 101 bytes"), std::string::npos) << error;
        }
    }
    // The default bound must leave room for the largest number of points at 80 bytes of text each.
    // The count is widened first so that the product is computed in 64 bits.
    EXPECT_GE(host::longestInput(), static_cast<uint64_t>(host::mostStoredPoints()) * 80);
}

TEST(PointsText, RefusesANulByteNamingItsLine) {
    // The length is given because the literal contains a NUL: three lines of 6 bytes make 18.
    // Without it the string would end after "7 ".
    std::istringstream in(std::string("1 2 3\n4 5 6\n7 \0 9\n", 18));
    std::string error;
    EXPECT_FALSE(host::readPointsText(in, "in", error).has_value());
    // Lines are counted from 1 in the message, and the prefix is the name passed to the reader.
    EXPECT_NE(error.find("in:3: a NUL byte"), std::string::npos) << error;
}

}  // namespace
