/*
 * Reads resource scripts into tables of dialogs, menus, accelerator tables and image files. A
 * Lexer cuts the text into words, numbers, quoted strings and one-character punctuation, skipping
 * blanks and comments while counting lines. A Parser holds the next unread token in tok_ and
 * builds each resource by recursive descent, throwing ParseError with a line on the first fault.
 * ResourceSet::read runs the parser on copies of its maps and keeps them only when the whole
 * script parses.
 */
#include "platform/resource_script.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace velkaspor {
namespace {

// text is the spelling (a string's decoded contents), value a number's parsed value, line the line
// on which the token starts.
struct Token {
    enum Kind { End, Word, Number, String, Punct } kind = End;
    std::string text;
    long value = 0;
    int line = 0;
};

class Lexer {
public:
    explicit Lexer(std::string_view s) : s_(s) {}

    Token next() {
        skip();
        Token t;
        t.line = line_;
        if (p_ >= s_.size()) return t;
        char c = s_[p_];
        if (c == '"') {
            t.kind = Token::String;
            ++p_;
            while (p_ < s_.size()) {
                char d = s_[p_++];
                if (d == '"') {
                    // A doubled quote inside a string stands for one quote: "a""b" reads as a"b.
                    if (p_ < s_.size() && s_[p_] == '"') { t.text += '"'; ++p_; continue; }
                    break;
                }
                if (d == '\\' && p_ < s_.size()) {
                    char e = s_[p_++];
                    // Only t, n and r are translated; any other escaped character is kept as
                    // itself, so a backslash before a quote adds the quote without ending the
                    // string.
                    t.text += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
                    continue;
                }
                // A string may span lines; counting its newlines keeps the line numbers of later
                // tokens right.
                if (d == '\n') ++line_;
                t.text += d;
            }
            return t;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            t.kind = Token::Number;
            size_t start = p_;
            while (p_ < s_.size() && std::isalnum(static_cast<unsigned char>(s_[p_]))) ++p_;
            t.text = std::string(s_.substr(start, p_ - start));
            t.value = std::stol(t.text, nullptr, 0);
            return t;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            t.kind = Token::Word;
            size_t start = p_;
            while (p_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_')) ++p_;
            t.text = std::string(s_.substr(start, p_ - start));
            return t;
        }
        t.kind = Token::Punct;
        t.text = std::string(1, c);
        ++p_;
        return t;
    }

private:
    void skip() {
        while (p_ < s_.size()) {
            char c = s_[p_];
            if (c == '\n') { ++line_; ++p_; continue; }
            if (std::isspace(static_cast<unsigned char>(c))) { ++p_; continue; }
            // Lines starting with # are skipped like // comments, so preprocessor directives are
            // ignored, not obeyed.
            if (s_.compare(p_, 2, "//") == 0 || c == '#') {
                while (p_ < s_.size() && s_[p_] != '\n') ++p_;
                continue;
            }
            if (s_.compare(p_, 2, "/*") == 0) {
                size_t e = s_.find("*/", p_ + 2);
                for (size_t i = p_; i < std::min(e, s_.size()); ++i) line_ += s_[i] == '\n';
                p_ = e == std::string_view::npos ? s_.size() : e + 2;
                continue;
            }
            break;
        }
    }
    std::string_view s_;
    size_t p_ = 0;
    int line_ = 1;
};

struct ParseError : std::runtime_error {
    ParseError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
    int line;
};

class Parser {
public:
    // Reading the first token here sets up the rule that tok_ always holds the next unread token.
    Parser(std::string_view script, std::string base) : lex_(script), base_(std::move(base)) { advance(); }

    void run(std::map<int, DialogTemplate>& dialogs, std::map<int, MenuTemplate>& menus,
             std::map<std::string, AcceleratorTable>& accels, std::map<int, std::string>& images) {
        // Each resource is a name, a type word and a body; a repeated name of the same type
        // replaces the earlier resource, since the maps are assigned by key.
        while (tok_.kind != Token::End) {
            Token name = tok_;
            if (name.kind != Token::Number && name.kind != Token::Word) fail("resource name expected");
            advance();
            std::string kind = word("resource type");
            if (kind == "DIALOGEX" || kind == "DIALOG") {
                DialogTemplate d = dialog(number_of(name));
                dialogs[d.id] = std::move(d);
            } else if (kind == "MENU") {
                MenuTemplate m;
                m.id = number_of(name);
                m.items = menu_block();
                menus[m.id] = std::move(m);
            } else if (kind == "ACCELERATORS") {
                AcceleratorTable a;
                // Only accelerator tables are keyed by the name's text; the other types go through
                // number_of, which takes a number or one of three known words.
                a.name = name.text;
                a.keys = accelerator_block();
                accels[a.name] = std::move(a);
            } else if (kind == "CONTROLNAMES") {
                control_names(dialogs, number_of(name));
            } else if (kind == "BITMAP" || kind == "ICON") {
                std::string file = string("file name");
                // A file name is joined to the base folder when one is given: "res" and "logo.bmp"
                // give "res/logo.bmp".
                images[number_of(name)] = base_.empty() ? file : base_ + "/" + file;
            } else {
                fail("unknown resource type " + kind);
            }
        }
    }

private:
    // Reports at the current token's line; number_of and control_names throw with a saved line
    // where the failing token has already been passed.
    [[noreturn]] void fail(const std::string& what) { throw ParseError(tok_.line, what); }
    void advance() { tok_ = lex_.next(); }
    bool is(std::string_view punct) const { return tok_.kind == Token::Punct && tok_.text == punct; }
    bool is_word(std::string_view w) const { return tok_.kind == Token::Word && tok_.text == w; }
    void expect(std::string_view punct) {
        if (!is(punct)) fail("'" + std::string(punct) + "' expected");
        advance();
    }
    std::string word(const char* what) {
        if (tok_.kind != Token::Word) fail(std::string(what) + " expected");
        std::string w = tok_.text;
        advance();
        return w;
    }
    std::string string(const char* what) {
        if (tok_.kind != Token::String) fail(std::string(what) + " expected");
        std::string s = tok_.text;
        advance();
        return s;
    }
    int number_of(const Token& t) {
        if (t.kind == Token::Number) return static_cast<int>(t.value);
        if (t.text == "IDOK") return 1;
        if (t.text == "IDCANCEL") return 2;
        if (t.text == "IDC_STATIC") return -1;
        throw ParseError(t.line, "number expected, found " + t.text);
    }
    int number() {
        bool negative = false;
        // A minus sign is its own punctuation token, so "-1" is '-' then 1, giving -1; "-IDOK"
        // gives -1 too.
        if (is("-")) { negative = true; advance(); }
        Token t = tok_;
        advance();
        int v = number_of(t);
        return negative ? -v : v;
    }
    void begin() {
        // BEGIN and '{', END and '}', are interchangeable and need not match each other.
        if (is_word("BEGIN") || is("{")) { advance(); return; }
        fail("BEGIN expected");
    }
    bool at_end_of_block() {
        if (is_word("END") || is("}")) { advance(); return true; }
        // Reaching the end of the text inside a block is an error, not a quiet end.
        if (tok_.kind == Token::End) fail("END expected");
        return false;
    }
    // style words joined by '|', NOT removes a word
    void styles(std::set<std::string>& into) {
        for (;;) {
            bool negate = false;
            if (is_word("NOT")) { negate = true; advance(); }
            if (tok_.kind == Token::Word) {
                if (negate) {
                    // "WS_CHILD | NOT WS_VISIBLE" leaves {WS_CHILD, !WS_VISIBLE}; only a word
                    // added before the NOT is erased.
                    into.erase(tok_.text);
                    into.insert("!" + tok_.text);  // remembered: WS_VISIBLE is on unless removed
                } else {
                    into.insert(tok_.text);
                }
                advance();
            } else if (tok_.kind == Token::Number) {
                advance();  // plain numbers (0) carry no style word
            } else {
                fail("style expected");
            }
            if (!is("|")) return;
            advance();
        }
    }
    void four(ControlTemplate& c) {
        c.x = number(); expect(",");
        c.y = number(); expect(",");
        c.w = number(); expect(",");
        c.h = number();
    }
    void trailing_styles(ControlTemplate& c) {
        // After the coordinates an optional style list may follow, then an optional extended style
        // list; both land in the same set.
        if (!is(",")) return;
        advance();
        styles(c.styles);
        if (is(",")) { advance(); std::set<std::string> ex; styles(ex); c.styles.insert(ex.begin(), ex.end()); }
    }

    DialogTemplate dialog(int id) {
        DialogTemplate d;
        d.id = id;
        d.x = number(); expect(",");
        d.y = number(); expect(",");
        d.w = number(); expect(",");
        d.h = number();
        // An optional fifth number after the size is read and dropped.
        if (is(",")) { advance(); number(); }
        // The options before the body may come in any order and repeat: a later CAPTION, MENU or
        // FONT overwrites an earlier one, while styles accumulate.
        for (;;) {
            if (is_word("STYLE") || is_word("EXSTYLE")) { advance(); styles(d.styles); continue; }
            if (is_word("CAPTION")) { advance(); d.caption = string("caption"); continue; }
            if (is_word("MENU")) { advance(); d.menu_id = number(); continue; }
            if (is_word("FONT")) {
                advance();
                d.font_points = number(); expect(",");
                d.font_face = string("font face");
                while (is(",")) { advance(); number(); }
                continue;
            }
            break;
        }
        begin();
        while (!at_end_of_block()) d.controls.push_back(control());
        return d;
    }

    ControlTemplate control() {
        ControlTemplate c;
        // The line is saved before the keyword is read, so an unknown class is reported at the
        // start of the statement rather than after its last token.
        const int line = tok_.line;
        std::string kw = word("control statement");
        // text_form reads caption, id and the four coordinates, adds the keyword's implied style,
        // then any trailing styles; id_form does the same without caption or implied style.
        auto text_form = [&](ControlKind kind, const char* implied) {
            c.kind = kind;
            c.text = string("caption"); expect(",");
            c.id = number(); expect(",");
            four(c);
            if (implied) c.styles.insert(implied);
            trailing_styles(c);
        };
        auto id_form = [&](ControlKind kind) {
            c.kind = kind;
            c.id = number(); expect(",");
            four(c);
            trailing_styles(c);
        };
        if (kw == "LTEXT") text_form(ControlKind::Static, "SS_LEFT");
        else if (kw == "CTEXT") text_form(ControlKind::Static, "SS_CENTER");
        else if (kw == "RTEXT") text_form(ControlKind::Static, "SS_RIGHT");
        else if (kw == "PUSHBUTTON") text_form(ControlKind::PushButton, nullptr);
        else if (kw == "DEFPUSHBUTTON") text_form(ControlKind::PushButton, "BS_DEFPUSHBUTTON");
        else if (kw == "CHECKBOX" || kw == "AUTOCHECKBOX") text_form(ControlKind::CheckBox, "BS_AUTOCHECKBOX");
        else if (kw == "RADIOBUTTON" || kw == "AUTORADIOBUTTON") text_form(ControlKind::RadioButton, "BS_AUTORADIOBUTTON");
        else if (kw == "GROUPBOX") text_form(ControlKind::GroupBox, nullptr);
        else if (kw == "EDITTEXT") id_form(ControlKind::Edit);
        else if (kw == "LISTBOX") id_form(ControlKind::ListBox);
        else if (kw == "COMBOBOX") id_form(ControlKind::ComboBox);
        else if (kw == "SCROLLBAR") id_form(ControlKind::ScrollBar);
        else if (kw == "CONTROL") {
            // A CONTROL statement names its class as a string and gives its styles before the
            // coordinates.
            c.text = string("caption"); expect(",");
            c.id = number(); expect(",");
            std::string cls = string("class name"); expect(",");
            styles(c.styles); expect(",");
            four(c);
            if (is(",")) { advance(); std::set<std::string> ex; styles(ex); c.styles.insert(ex.begin(), ex.end()); }
            // The kind is settled only after all styles are read, since a Button's kind depends on
            // its BS_ styles.
            c.kind = kind_of_class(cls, c.styles, line);
        } else {
            fail("unknown control statement " + kw);
        }
        return c;
    }

    ControlKind kind_of_class(const std::string& cls, const std::set<std::string>& st, int line) {
        auto has = [&](const char* s) { return st.count(s) > 0; };
        if (cls == "Static") return ControlKind::Static;
        if (cls == "Edit") return ControlKind::Edit;
        if (cls == "Button") {
            // The order matters: a set with both BS_GROUPBOX and a check-box style is a group box,
            // and a Button with none of these styles is a push button.
            if (has("BS_GROUPBOX")) return ControlKind::GroupBox;
            if (has("BS_AUTOCHECKBOX") || has("BS_CHECKBOX") || has("BS_3STATE")) return ControlKind::CheckBox;
            if (has("BS_AUTORADIOBUTTON") || has("BS_RADIOBUTTON")) return ControlKind::RadioButton;
            return ControlKind::PushButton;
        }
        if (cls == "ListBox") return ControlKind::ListBox;
        if (cls == "ComboBox") return ControlKind::ComboBox;
        if (cls == "ScrollBar") return ControlKind::ScrollBar;
        if (cls == "SysListView32") return ControlKind::ListView;
        if (cls == "SysTabControl32") return ControlKind::TabControl;
        if (cls == "msctls_updown32") return ControlKind::UpDown;
        if (cls == "msctls_trackbar32") return ControlKind::Trackbar;
        if (cls == "msctls_progress32") return ControlKind::ProgressBar;
        if (cls == "DrawingPane") return ControlKind::Pane;
        throw ParseError(line, "unknown control class " + cls);
    }

    // The names of the controls of dialog ID, which the script has given before.
    void control_names(std::map<int, DialogTemplate>& dialogs, int id) {
        const auto d = dialogs.find(id);
        // The dialog must already be in the maps, from earlier in this script or an earlier read.
        if (d == dialogs.end()) fail("CONTROLNAMES for dialog " + std::to_string(id) + ", which comes later or not at all");
        begin();
        while (!at_end_of_block()) {
            const int line = tok_.line;
            const int control = number(); expect(",");
            const std::string text = string("name");
            // The first control with the id gets the name; where controls share an id, such as
            // IDC_STATIC's -1, only the first can be named.
            auto c = std::find_if(d->second.controls.begin(), d->second.controls.end(),
                                  [control](const ControlTemplate& t) { return t.id == control; });
            if (c == d->second.controls.end())
                throw ParseError(line, "dialog " + std::to_string(id) + " has no control " + std::to_string(control));
            c->name = text;
        }
    }

    std::vector<MenuItem> menu_block() {
        std::vector<MenuItem> items;
        begin();
        while (!at_end_of_block()) {
            std::string kw = word("MENUITEM or POPUP");
            MenuItem item;
            if (kw == "POPUP") {
                item.text = string("popup text");
                // A POPUP's items are a nested block read by this same function, so menus nest to
                // any depth.
                item.items = menu_block();
            } else if (kw == "MENUITEM") {
                if (is_word("SEPARATOR")) {
                    advance();
                    item.separator = true;
                } else {
                    item.text = string("item text"); expect(",");
                    item.id = number();
                    // Only CHECKED and GRAYED have an effect; any other option word is read and
                    // ignored.
                    while (is(",")) {
                        advance();
                        std::string opt = word("menu option");
                        if (opt == "CHECKED") item.checked = true;
                        if (opt == "GRAYED") item.grayed = true;
                    }
                }
            } else {
                fail("MENUITEM or POPUP expected");
            }
            items.push_back(std::move(item));
        }
        return items;
    }

    std::vector<Accelerator> accelerator_block() {
        std::vector<Accelerator> keys;
        begin();
        while (!at_end_of_block()) {
            Accelerator a;
            if (tok_.kind == Token::String) {
                // A quoted key is a character key, matched as typed, unless a VIRTKEY option
                // follows.
                a.key = string("key");
            } else {
                std::string w = word("key");
                // A bare word is a virtual key with any VK_ prefix dropped: VK_F5 becomes "F5",
                // HOME stays "HOME".
                a.key = w.rfind("VK_", 0) == 0 ? w.substr(3) : w;
                a.virtual_key = true;
            }
            expect(",");
            a.command = number();
            while (is(",")) {
                advance();
                std::string opt = word("accelerator option");
                if (opt == "VIRTKEY") a.virtual_key = true;
                else if (opt == "CONTROL") a.control = true;
                else if (opt == "ALT") a.alt = true;
                else if (opt == "SHIFT") a.shift = true;
            }
            keys.push_back(a);
        }
        return keys;
    }

    Lexer lex_;
    Token tok_;
    std::string base_;
};

}  // namespace

// The first control with the id, by linear search, or null.
const ControlTemplate* DialogTemplate::control(int control_id) const {
    for (const auto& c : controls)
        if (c.id == control_id) return &c;
    return nullptr;
}

// Returns an empty string on success, else "source:line: message" for a parse error or "source:
// message" for any other exception. Successive reads merge: a later script adds to and overrides
// what earlier ones gave.
std::string ResourceSet::read(std::string_view script, std::string_view source_name,
                              std::string_view base_folder) {
    // Parse into copies so that a faulty script leaves the set as it was.
    auto dialogs = dialogs_;
    auto menus = menus_;
    auto accels = accelerators_;
    auto images = images_;
    try {
        Parser(script, std::string(base_folder)).run(dialogs, menus, accels, images);
    } catch (const ParseError& e) {
        return std::string(source_name) + ":" + std::to_string(e.line) + ": " + e.what();
    } catch (const std::exception& e) {
        return std::string(source_name) + ": " + e.what();
    }
    // The old maps are replaced here, so pointers returned by the lookups before this point no
    // longer refer into the set.
    dialogs_ = std::move(dialogs);
    menus_ = std::move(menus);
    accelerators_ = std::move(accels);
    images_ = std::move(images);
    return {};
}

// Each lookup returns a pointer into the set's maps, or null, or an empty file name, when the id
// or name is absent.
const DialogTemplate* ResourceSet::dialog(int id) const {
    auto it = dialogs_.find(id);
    return it == dialogs_.end() ? nullptr : &it->second;
}

const MenuTemplate* ResourceSet::menu(int id) const {
    auto it = menus_.find(id);
    return it == menus_.end() ? nullptr : &it->second;
}

const AcceleratorTable* ResourceSet::accelerators(std::string_view name) const {
    auto it = accelerators_.find(std::string(name));
    return it == accelerators_.end() ? nullptr : &it->second;
}

std::string ResourceSet::image_file(int id) const {
    auto it = images_.find(id);
    return it == images_.end() ? std::string() : it->second;
}

}  // namespace velkaspor
