// Reads the module's resource script (the same file that windres compiles for Windows) and
// writes the headless build's resource table: the string table and every dialog template, with
// each control's class, text, id, style and place. Knows the statements the script uses and
// the style names with their Win32 values; anything else is an error, so the two builds cannot
// drift apart silently.
//
// Usage: ResourceTableGenerator SCRIPT.rc OUTPUT.cpp
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Window, dialog and control style names, with the values the resource compiler gives them.
const std::map<std::string, int64_t>& knownNames() {
    static const std::map<std::string, int64_t> names = {
        {"WS_OVERLAPPED", 0x00000000}, {"WS_TABSTOP", 0x00010000}, {"WS_GROUP", 0x00020000},
        {"WS_THICKFRAME", 0x00040000}, {"WS_SYSMENU", 0x00080000}, {"WS_HSCROLL", 0x00100000},
        {"WS_VSCROLL", 0x00200000}, {"WS_DLGFRAME", 0x00400000}, {"WS_BORDER", 0x00800000},
        {"WS_CAPTION", 0x00C00000}, {"WS_DISABLED", 0x08000000}, {"WS_VISIBLE", 0x10000000},
        {"WS_CHILD", 0x40000000}, {"WS_POPUP", 0x80000000},
        {"DS_MODALFRAME", 0x80}, {"DS_SETFONT", 0x40}, {"DS_CONTROL", 0x400}, {"DS_3DLOOK", 0x4},
        {"DS_CENTER", 0x800},
        {"SS_LEFT", 0x0}, {"SS_CENTER", 0x1}, {"SS_RIGHT", 0x2}, {"SS_NOTIFY", 0x100},
        {"BS_PUSHBUTTON", 0x0}, {"BS_DEFPUSHBUTTON", 0x1}, {"BS_CHECKBOX", 0x2}, {"BS_AUTOCHECKBOX", 0x3},
        {"BS_GROUPBOX", 0x7}, {"BS_LEFT", 0x100}, {"BS_RIGHT", 0x200}, {"BS_CENTER", 0x300},
        {"BS_MULTILINE", 0x2000},
        {"ES_LEFT", 0x0}, {"ES_CENTER", 0x1}, {"ES_RIGHT", 0x2}, {"ES_AUTOHSCROLL", 0x80},
        {"ES_READONLY", 0x800},
        {"CBS_SIMPLE", 0x1}, {"CBS_DROPDOWN", 0x2}, {"CBS_DROPDOWNLIST", 0x3}, {"CBS_SORT", 0x100},
        {"IDOK", 1}, {"IDCANCEL", 2}, {"IDC_STATIC", -1},
    };
    return names;
}

const int64_t kChildVisible = 0x50000000;

struct Token {
    enum Kind { Name, Number, String, Punct, End } kind = End;
    std::string text;
    int64_t number = 0;
    bool wide = false;  // a number with the L suffix: 32 bits in resource data
    int line = 0;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

class Script {
public:
    explicit Script(const std::string& path) : path(path) { tokenize(readFile(path), path, true); }

    const Token& peek() const { return tokens[position]; }
    Token next() {
        Token t = tokens[position];
        if (position + 1 < tokens.size()) ++position;
        return t;
    }
    bool nextIs(const char* punct) const { return peek().kind == Token::Punct && peek().text == punct; }
    bool nextIsName(const char* name) const { return peek().kind == Token::Name && peek().text == name; }
    void expect(const char* punct) {
        if (!nextIs(punct)) fail(path, peek().line, std::string("expected '") + punct + "'");
        next();
    }
    bool skip(const char* punct) {
        if (!nextIs(punct)) return false;
        next();
        return true;
    }
    [[noreturn]] void error(const std::string& what) const { fail(path, peek().line, what); }

    // A block opens with BEGIN or '{' and closes with END or '}'.
    bool nextIsBegin() const { return nextIsName("BEGIN") || nextIs("{"); }
    bool nextIsEnd() const { return nextIsName("END") || nextIs("}"); }
    void begin() {
        if (!nextIsBegin()) error("expected BEGIN");
        next();
    }

    // The number that a name stands for, from the script's #defines or the known names.
    bool numberOf(const Token& t, int64_t* value) const {
        if (t.kind == Token::Number) {
            *value = t.number;
            return true;
        }
        if (t.kind != Token::Name) return false;
        auto d = numberDefines.find(t.text);
        if (d != numberDefines.end()) {
            *value = d->second;
            return true;
        }
        return false;
    }

    // The bytes of a block of resource data: numbers are 16 bits, or 32 with the L suffix;
    // texts are their bytes, without a terminating zero unless written.
    std::vector<uint8_t> dataBlock() {
        begin();
        std::vector<uint8_t> bytes;
        while (!nextIsEnd()) {
            if (peek().kind == Token::String) {
                for (char c : next().text) bytes.push_back(static_cast<uint8_t>(c));
            } else {
                wideSeen = false;
                const int64_t value = expression();
                const int size = wideSeen ? 4 : 2;
                for (int k = 0; k < size; ++k) bytes.push_back(static_cast<uint8_t>((value >> (8 * k)) & 0xFF));
            }
            skip(",");
        }
        next();
        return bytes;
    }

    // A number expression: terms joined by '|' (or '+'); NOT removes bits from the result.
    int64_t expression(int64_t* removed = nullptr) {
        int64_t value = 0;
        do {
            bool negate = false;
            if (nextIsName("NOT")) {
                next();
                negate = true;
            }
            const int64_t term = primary();
            if (negate) {
                if (removed == nullptr) error("NOT outside a style");
                *removed |= term;
            } else {
                value |= term;
            }
        } while (skip("|") || skip("+"));
        return value;
    }

    std::string text() {
        if (peek().kind == Token::String) return next().text;
        if (peek().kind == Token::Name) {
            auto it = textDefines.find(peek().text);
            if (it != textDefines.end()) {
                next();
                return it->second;
            }
        }
        error("expected a text");
    }

private:
    int64_t primary() {
        if (skip("(")) {
            const int64_t value = expression();
            expect(")");
            return value;
        }
        if (skip("-")) return -primary();
        const Token t = next();
        if (t.kind == Token::Number) {
            wideSeen = wideSeen || t.wide;
            return t.number;
        }
        if (t.kind == Token::Name) {
            auto d = numberDefines.find(t.text);
            if (d != numberDefines.end()) return d->second;
            auto k = knownNames().find(t.text);
            if (k != knownNames().end()) return k->second;
            fail(path, t.line, "unknown name " + t.text);
        }
        fail(path, t.line, "expected a number");
    }

    void tokenize(const std::string& source, const std::string& file, bool keep) {
        size_t i = 0;
        int line = 1;
        bool lineStart = true;
        while (i < source.size()) {
            const char c = source[i];
            if (c == '\n') {
                ++line;
                ++i;
                lineStart = true;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
                continue;
            }
            if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
                while (i < source.size() && source[i] != '\n') ++i;
                continue;
            }
            if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
                const size_t end = source.find("*/", i + 2);
                if (end == std::string::npos) fail(file, line, "unterminated comment");
                for (size_t k = i; k < end; ++k) line += source[k] == '\n' ? 1 : 0;
                i = end + 2;
                continue;
            }
            if (c == '#' && lineStart) {
                size_t end = source.find('\n', i);
                if (end == std::string::npos) end = source.size();
                directive(source.substr(i, end - i), file, line);
                i = end;
                continue;
            }
            lineStart = false;
            Token t;
            t.line = line;
            if (c == '"') {
                t.kind = Token::String;
                ++i;
                for (;;) {
                    if (i >= source.size()) fail(file, line, "unterminated text");
                    char s = source[i++];
                    if (s == '"') {
                        if (i < source.size() && source[i] == '"') {
                            t.text += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (s == '\n') fail(file, line, "line break inside a text");
                    if (s == '\\' && i < source.size()) {
                        const char e = source[i++];
                        s = e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == '0' ? '\0' : e;
                    }
                    t.text += s;
                }
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                t.kind = Token::Number;
                size_t used = 0;
                t.number = std::stoll(source.substr(i, 24), &used, 0);
                i += used;
                while (i < source.size() && (source[i] == 'L' || source[i] == 'l' || source[i] == 'U' || source[i] == 'u')) {
                    t.wide = t.wide || source[i] == 'L' || source[i] == 'l';
                    ++i;
                }
            } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                t.kind = Token::Name;
                while (i < source.size() && (std::isalnum(static_cast<unsigned char>(source[i])) || source[i] == '_'))
                    t.text += source[i++];
            } else {
                t.kind = Token::Punct;
                t.text = std::string(1, c);
                ++i;
            }
            if (keep) tokens.push_back(t);
        }
        if (keep) {
            Token end;
            end.kind = Token::End;
            end.line = line;
            tokens.push_back(end);
        }
    }

    // #include "file" reads the file's #defines; <system> headers are the compiler's, whose
    // names this program knows itself. #define NAME value records a number or a text.
    void directive(const std::string& lineText, const std::string& file, int line) {
        std::istringstream in(lineText.substr(1));
        std::string word;
        in >> word;
        if (word == "include") {
            std::string target;
            in >> target;
            if (target.size() > 2 && target.front() == '"') {
                const std::string included = folderOf(file) + target.substr(1, target.size() - 2);
                tokenize(readFile(included), included, false);
            }
        } else if (word == "define") {
            std::string name, value;
            in >> name;
            std::getline(in, value);
            const size_t first = value.find_first_not_of(" \t");
            value = first == std::string::npos ? std::string() : value.substr(first);
            while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                textDefines[name] = value.substr(1, value.size() - 2);
            } else if (!value.empty()) {
                try {
                    numberDefines[name] = std::stoll(value, nullptr, 0);
                } catch (const std::exception&) {
                    fail(file, line, "a #define that is neither a number nor a text: " + name);
                }
            }
        }
        // #ifndef, #endif and the like guard headers only.
    }

    std::string path;
    std::vector<Token> tokens;
    size_t position = 0;
    bool wideSeen = false;
    std::map<std::string, int64_t> numberDefines;
    std::map<std::string, std::string> textDefines;
};

// Where a dialog or control stands, in dialog units: left, top, width, height.
struct Place {
    int64_t x = 0, y = 0, cx = 0, cy = 0;
};
struct Control {
    std::string className, text;
    int64_t id = 0, style = 0, exStyle = 0;
    Place place;
};
struct Dialog {
    int64_t id = 0, style = 0, exStyle = 0;
    Place place;
    std::string caption, fontName;
    int64_t fontSize = 0;
    std::vector<Control> controls;
};

// A place as the statements write it: x, y, cx, cy.
Place place(Script& script) {
    Place p;
    p.x = script.expression();
    script.expect(",");
    p.y = script.expression();
    script.expect(",");
    p.cx = script.expression();
    script.expect(",");
    p.cy = script.expression();
    return p;
}

// A style expression added to the bits that the statement always has; NOT clears bits, after
// the whole expression is read.
int64_t style(Script& script, int64_t always) {
    int64_t removed = 0;
    const int64_t given = script.expression(&removed);
    return (always | given) & ~removed;
}

// The control statements: class, the style that a statement always has, and whether the
// statement starts with a text.
struct Statement {
    const char* className;
    int64_t baseStyle;
    bool hasText;
};
const std::map<std::string, Statement>& statements() {
    static const std::map<std::string, Statement> list = {
        {"LTEXT", {"Static", 0x0, true}},          {"CTEXT", {"Static", 0x1, true}},
        {"RTEXT", {"Static", 0x2, true}},          {"PUSHBUTTON", {"Button", 0x0, true}},
        {"DEFPUSHBUTTON", {"Button", 0x1, true}},  {"GROUPBOX", {"Button", 0x7, true}},
        {"AUTOCHECKBOX", {"Button", 0x3, true}},   {"CHECKBOX", {"Button", 0x2, true}},
        {"EDITTEXT", {"Edit", 0x0, false}},        {"COMBOBOX", {"ComboBox", 0x0, false}},
    };
    return list;
}

// Every statement in the script names its whole style, so the defaults of an omitted style
// never come into play: the script must give one.
Control control(Script& script, const std::string& keyword) {
    Control c;
    const Statement& s = statements().at(keyword);
    c.className = s.className;
    if (s.hasText) {
        c.text = script.text();
        script.expect(",");
    }
    c.id = script.expression();
    script.expect(",");
    c.place = place(script);
    if (!script.skip(",")) script.error(keyword + " without its style");
    c.style = style(script, kChildVisible | s.baseStyle);
    if (script.skip(",")) c.exStyle = script.expression();
    return c;
}

// CONTROL "text", id, "class", style, x, y, cx, cy [, exstyle]
Control genericControl(Script& script) {
    Control c;
    c.text = script.text();
    script.expect(",");
    c.id = script.expression();
    script.expect(",");
    c.className = script.text();
    script.expect(",");
    c.style = style(script, kChildVisible);
    script.expect(",");
    c.place = place(script);
    if (script.skip(",")) c.exStyle = script.expression();
    return c;
}

Dialog dialog(Script& script, int64_t id) {
    Dialog d;
    d.id = id;
    d.place = place(script);
    if (script.skip(",")) script.expression();  // help id
    for (;;) {
        if (script.nextIsName("STYLE")) {
            script.next();
            d.style = style(script, 0);
        } else if (script.nextIsName("EXSTYLE")) {
            script.next();
            d.exStyle = script.expression();
        } else if (script.nextIsName("CAPTION")) {
            script.next();
            d.caption = script.text();
        } else if (script.nextIsName("FONT")) {
            script.next();
            d.fontSize = script.expression();
            script.expect(",");
            d.fontName = script.text();
            while (script.skip(",")) script.expression();  // weight, italic, character set
        } else {
            break;
        }
    }
    // A font in the template is what DS_SETFONT says.
    if (!d.fontName.empty()) d.style |= 0x40;
    script.begin();
    while (!script.nextIsEnd()) {
        const Token keyword = script.next();
        if (keyword.kind != Token::Name) script.error("expected a control statement");
        if (keyword.text == "CONTROL")
            d.controls.push_back(genericControl(script));
        else if (statements().count(keyword.text) != 0)
            d.controls.push_back(control(script, keyword.text));
        else
            script.error("unknown control statement " + keyword.text);
    }
    script.next();
    return d;
}

// Dialog initialisation data, as MFC reads it: records of a 16-bit control id, a 16-bit
// message (0x0403: add a text to a drop-down list), a 32-bit length and that many bytes of
// text with its terminating zero; a control id 0 ends the list.
const int64_t kDialogInitType = 240;
struct InitItem {
    int64_t control;
    std::string text;
};
std::vector<InitItem> dialogInit(const std::vector<uint8_t>& bytes, const Script& script) {
    std::vector<InitItem> items;
    size_t at = 0;
    auto read = [&](int size) {
        if (at + static_cast<size_t>(size) > bytes.size()) script.error("dialog initialisation data ends early");
        int64_t value = 0;
        for (int k = 0; k < size; ++k) value |= static_cast<int64_t>(bytes[at++]) << (8 * k);
        return value;
    };
    for (;;) {
        const int64_t control = read(2);
        if (control == 0) break;
        const int64_t message = read(2);
        const int64_t length = read(4);
        if (message != 0x0403) script.error("dialog initialisation data for something other than a drop-down list");
        if (length < 1 || at + static_cast<size_t>(length) > bytes.size() || bytes[at + static_cast<size_t>(length) - 1] != 0)
            script.error("a dialog initialisation text without its terminating zero");
        items.push_back({control, std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                              bytes.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(length) - 1))});
        at += static_cast<size_t>(length);
    }
    return items;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
            out += octal;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string hex(int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%08llXu", static_cast<unsigned long long>(value & 0xFFFFFFFFll));
    return text;
}

std::string placeText(const Place& p) {
    return std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.cx) + ", " + std::to_string(p.cy);
}

void generate(const std::string& scriptPath, const std::string& outputPath) {
    Script script(scriptPath);
    std::vector<std::pair<int64_t, std::string>> strings;
    std::vector<Dialog> dialogs;
    std::vector<std::pair<int64_t, std::vector<InitItem>>> initItems;
    while (script.peek().kind != Token::End) {
        if (script.nextIsName("STRINGTABLE")) {
            script.next();
            // Memory options up to the block; a script that ends first has no block.
            while (!script.nextIsBegin() && script.peek().kind != Token::End) script.next();
            script.begin();
            while (!script.nextIsEnd()) {
                const int64_t id = script.expression();
                script.skip(",");
                strings.push_back({id, script.text()});
            }
            script.next();
            continue;
        }
        const int64_t id = script.expression();
        const Token kind = script.next();
        int64_t type = 0;
        if (script.numberOf(kind, &type)) {
            if (type != kDialogInitType) script.error("unknown resource type " + std::to_string(type));
            initItems.push_back({id, dialogInit(script.dataBlock(), script)});
        } else if (kind.kind != Token::Name) {
            script.error("expected a resource type");
        } else if (kind.text == "DIALOGEX" || kind.text == "DIALOG") {
            dialogs.push_back(dialog(script, id));
        } else if (kind.text == "BITMAP" || kind.text == "ICON") {
            script.text();  // file name: the headless build draws no bitmaps or icons
        } else {
            script.error("unknown resource type " + kind.text);
        }
    }

    std::ostringstream out;
    out << "// Generated from " << scriptPath.substr(scriptPath.find_last_of('/') + 1)
        << " by ResourceTableGenerator; do not edit.\n"
        << "#include \"platform/ModuleEntry.h\"\n#include \"platform/headless/DialogTemplate.h\"\n\n"
        << "namespace platform {\n\nextern const StringResource moduleStringTable[];\n"
        << "const StringResource moduleStringTable[] = {\n";
    for (const auto& s : strings) out << "    {" << s.first << ", " << quoted(s.second) << "},\n";
    out << "    {0, nullptr},\n};\n\nnamespace headless {\nnamespace {\n";
    for (const Dialog& d : dialogs) {
        out << "const DialogItemTemplate items" << d.id << "[] = {\n";
        for (const Control& c : d.controls)
            out << "    {" << quoted(c.className) << ", " << quoted(c.text) << ", " << c.id << ", " << hex(c.style)
                << ", " << hex(c.exStyle) << ", " << placeText(c.place) << "},\n";
        out << "};\n";
    }
    auto initOf = [&](int64_t id) -> const std::vector<InitItem>* {
        for (const auto& entry : initItems)
            if (entry.first == id) return &entry.second;
        return nullptr;
    };
    for (const auto& entry : initItems) {
        bool known = false;
        for (const Dialog& d : dialogs) known = known || d.id == entry.first;
        if (!known) throw std::runtime_error("dialog initialisation data for no dialog: " + std::to_string(entry.first));
        out << "const DialogInitTemplate init" << entry.first << "[] = {\n";
        for (const InitItem& item : entry.second) out << "    {" << item.control << ", " << quoted(item.text) << "},\n";
        out << "};\n";
    }
    out << "}  // namespace\n\nextern const DialogTemplate moduleDialogTable[];\n"
        << "const DialogTemplate moduleDialogTable[] = {\n";
    for (const Dialog& d : dialogs)
        out << "    {" << d.id << ", " << hex(d.style) << ", " << hex(d.exStyle) << ", " << placeText(d.place) << ", "
            << quoted(d.caption) << ", " << d.fontSize << ", " << quoted(d.fontName)
            << ", items" << d.id << ", " << d.controls.size() << ", "
            << (initOf(d.id) != nullptr ? "init" + std::to_string(d.id) : std::string("nullptr")) << ", "
            << (initOf(d.id) != nullptr ? initOf(d.id)->size() : 0) << "},\n";
    out << "    {0, 0, 0, 0, 0, 0, 0, nullptr, 0, nullptr, nullptr, 0, nullptr, 0},\n};\n\n"
        << "}  // namespace headless\n}  // namespace platform\n";

    const std::string text = out.str();
    std::ofstream file(outputPath, std::ios::binary);
    file << text;
    if (!file) throw std::runtime_error("cannot write " + outputPath);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCRIPT.rc OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    try {
        generate(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
