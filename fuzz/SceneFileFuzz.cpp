// libFuzzer target: any bytes as the reference host's scene file, loaded by loadScene into a
// host that runs the plug-in library built beside the target. A file that loads adds as many
// objects as its header counts, each with the file's name and transform and the stored form
// that the file gives (as far as the object reads it, its version byte the current one); saving
// those objects and loading the saved file gives them again. A file that does not load says
// why, and keeps only objects read before the damage.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/plugin/PluginLibrary.h"
#include "host/plugin/ReferenceHost.h"
#include "host/scene/SceneFile.h"

namespace {

constexpr size_t kLargestInput = 8 * 1024;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// One object as the file records it.
struct Entry {
    std::string name;
    double transform[9];
    std::vector<uint8_t> form;
};

struct Reader {
    const uint8_t* data;
    size_t size, at = 0;
    bool take(void* out, size_t n) {
        if (size - at < n) return false;
        std::memcpy(out, data + at, n);
        at += n;
        return true;
    }
};

// The entries of a file whose header is whole, as far as they are whole; false for no header.
bool entriesOf(const uint8_t* data, size_t size, uint32_t& count, std::vector<Entry>& entries) {
    Reader in{data, size};
    char magic[8];
    uint32_t version = 0;
    if (!in.take(magic, 8) || std::memcmp(magic, "OLVSCENE", 8) != 0 || !in.take(&version, 4) || version != 1 ||
        !in.take(&count, 4))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        Entry entry;
        uint32_t length = 0;
        if (!in.take(&length, 4) || length > size - in.at) break;
        entry.name.assign(reinterpret_cast<const char*>(data + in.at), length);
        in.at += length;
        if (!in.take(entry.transform, sizeof entry.transform) || !in.take(&length, 4) || length > size - in.at) break;
        entry.form.assign(data + in.at, data + in.at + length);
        in.at += length;
        entries.push_back(std::move(entry));
    }
    return true;
}

struct Files {
    std::string folder, input, saved;
    Files() {
        // In memory where the system offers it: a disk's file system flushes each rewritten
        // file, and that would cost more than everything else of a run.
        const char* base = std::getenv("TMPDIR");
        const std::string root = base != nullptr && *base != '\0' ? base : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = root + "/scene_file.XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr) std::abort();
        folder = name.data();
        input = folder + "/input.olvscene";
        saved = folder + "/saved.olvscene";
    }
    ~Files() {
        std::remove(input.c_str());
        std::remove(saved.c_str());
        rmdir(folder.c_str());
    }
};

host::ReferenceHost& referenceHost() {
    static host::ReferenceHost* h = [] {
        auto* made = new host::ReferenceHost();
        if (!made->load(host::defaultPluginPath()) || !made->hasObjectType()) std::abort();
        return made;
    }();
    return *h;
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

void clear(host::ReferenceHost& h) {
    while (!h.objects().empty()) h.deleteObject(h.objects().back()->id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kLargestInput) return -1;
    uint32_t count = 0;
    std::vector<Entry> entries;
    const bool headed = entriesOf(data, size, count, entries);

    static Files files;
    host::ReferenceHost& h = referenceHost();
    check(writeFile(files.input, data, size));
    std::string error;
    const bool loaded = host::loadScene(h, files.input, error);
    const auto& objects = h.objects();
    if (!loaded) {
        check(!error.empty());
        check(objects.size() <= entries.size());
    } else {
        check(headed && error.empty() && objects.size() == count && entries.size() == count);
    }
    std::vector<std::vector<uint8_t>> forms;
    for (size_t i = 0; i < objects.size(); ++i) {
        const host::HostObject& object = *objects[i];
        const Entry& entry = entries[i];
        check(object.name == entry.name);
        check(std::memcmp(object.transform.scale, entry.transform, 24) == 0);
        check(std::memcmp(object.transform.rotation, entry.transform + 3, 24) == 0);
        check(std::memcmp(object.transform.translation, entry.transform + 6, 24) == 0);
        const std::vector<uint8_t> form = h.storedForm(object);
        check(form.size() <= entry.form.size() && form[0] == 1);
        check(std::equal(form.begin() + 1, form.end(), entry.form.begin() + 1));
        forms.push_back(form);
    }

    if (loaded) {
        check(host::saveScene(h, files.saved, error));
        clear(h);
        check(host::loadScene(h, files.saved, error));
        check(objects.size() == forms.size());
        for (size_t i = 0; i < objects.size(); ++i) {
            check(objects[i]->name == entries[i].name);
            check(h.storedForm(*objects[i]) == forms[i]);
        }
    }
    clear(h);
    return 0;
}
