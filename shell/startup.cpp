#include "shell/startup.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QTabWidget>
#include <QTimer>

#include "casedata/case_parameters.h"
#include "casedata/file_names.h"
#include "casedata/run_files.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/default_values.h"
#include "casemodel/load_case.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_work.h"
#include "engine/ui_services.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/timers.h"
#include "shell/callback_table.h"
#include "shell/case_file_menu.h"
#include "shell/case_model_bridge.h"
#include "shell/deferred_timers.h"
#include "shell/fonts.h"
#include "shell/hooks.h"
#include "shell/last_saved.h"
#include "shell/log_file.h"
#include "shell/messages.h"
#include "shell/settings_file.h"
#include "shell/shell_state.h"
#include "shell/status_toolbar.h"
#include "shell/text_viewer.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

bool init_failed() {
    if (DLG(124).is_set_up()) DLG(124).show(false);
    BoxRequest r;
    r.title = "Error";
    r.text = "Error initializing application Velkaspor";
    r.buttons = BoxButtons::Ok;
    r.owner = WINDOW_STATE.MAIN_WINDOW;
    message_box(r);
    return false;
}

void set_busy_flag(int flag, bool value) {
    if (flag >= 100) BUSY_FLAGS.TABLE_DIALOGS_OPEN[static_cast<size_t>(flag - 100)] = value;
    else if (flag >= 0) BUSY_FLAGS.LIBRARIAN_OPEN[static_cast<size_t>(flag)] = value;
}

bool accelerator_keys(int command, const Message& key) { return HOOKS.ACCELCHAR(command, key); }

bool pre_dispatch(const Message& m) {
    tips_on_message(m);
    return HOOKS.CHECKMESSAGE(m);
}

std::string start_stamp() {
    static const char* months[] = {"-jan-", "-feb-", "-mar-", "-apr-", "-may-", "-jun-",
                                   "-jul-", "-aug-", "-sep-", "-oct-", "-nov-", "-dec-"};
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%s%04d %02d:%02d ", t.tm_mday, months[t.tm_mon], t.tm_year + 1900,
                  t.tm_hour, t.tm_min);
    return buf;
}

// The nothing-to-open path: the default case.
void open_nothing(Dialog& main) {
    DEFAULT_VALUES();
    SETSTATUSTEXT(2, "No data");
    main.set_text(1006, "Untitled");
    HOOKS.SHOW_PARAMETERS();
    CASE_FILE.CASE_FILE_PATH = "Untitled";
    CASE_FLAGS.CASE_SAVED = false;
}

// A name that can be looked up (a folder too: loading it then says why it
// fails); a path that cannot (no access, a name too long, a link loop)
// counts as missing.
bool can_be_looked_up(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The report beside a file: its folder and name with ".res".
std::string report_path(const SplitPath& sp) { return sp.DRIVE + sp.DIRECTORY + sp.NAME + ".res"; }

void blank_first_recent_if(const std::string& path) {
    if (rtrimmed(SETTINGS.RECENT_FILES[1]) == rtrimmed(path)) SETTINGS.RECENT_FILES[1].clear();
}

// A file named on the command line that is not there is said so, in a box
// and in the log, before the empty case or job takes its place; a recent
// file that went away is dropped without a word.
void say_missing(const char* kind, const std::string& path, bool named) {
    if (!named) return;
    const std::string too_long = path_length_refusal(rtrimmed(path));
    const std::string what = std::string("The ") + kind + " file " + rtrimmed(path) +
                             (too_long.empty() ? " does not exist" : " cannot be opened: " + too_long);
    LOG.line("------------------");
    LOG.line(what);
    LOG.line("Loading failed");
    WARN(what);
}

void open_job(Dialog& main, const std::string& path, bool named) {
    Dialog& page = DLG(154);
    JOB_FLAGS.JOB_FILE_PATH = path;
    // The page was laid out without the job group: lay it out again, as a
    // job loaded from the menu is.
    JOB_FLAGS.JOB_OPEN = true;
    HOOKS.RESIZING();
    const SplitPath sp = split_path(path);
    PATHS.REPORT_FILE_PATH = report_path(sp);
    auto untitled = [&] {
        blank_first_recent_if(path);
        JOB_FLAGS.JOB_FILE_PATH = "Untitled";
        SORT_PROJ(true);
        SETSTATUSTEXT(2, "Empty job");
        page.set_text(1483, "Untitled");
    };
    // A file that is not there is never shown as the job's, not even while
    // the box says so.
    if (!can_be_looked_up(path)) {
        DEFAULT_VALUES();
        untitled();
        JOB_FLAGS.JOB_SAVED = false;
        say_missing("job", path, named);
        return;
    }
    SETSTATUSTEXT(2, "Job file: " + path);
    page.set_text(1483, path);
    DLG(124).set_text(1145, "Loading Job [" + name_and_extension(path) + "]");
    LOG.line("------------------");
    LOG.line("Loading Job file " + rtrimmed(path));
    JOB_FLAGS.JOB_PRESENT = HOOKS.LOADJOB(true);
    page.set_flag(1055, JOB_FLAGS.JOB_PRESENT, Index::Enabled);
    if (JOB_FLAGS.JOB_PRESENT) {
        SETSTATUSTEXT(1, "Ready for Analysis");
        SETSTATUSTEXT(2, "Job file [" + name_and_extension(path) + "] loaded");
        // As a job loaded from the menu: its steps listed, and the main
        // window naming the case the load left in place.
        main.set_text(1006, CASE_FILE.CASE_FILE_PATH);
        SORT_PROJ(true);
        HOOKS.SHOW_PARAMETERS();
        LOG.line("- ok -");
        JOB_FLAGS.JOB_SAVED = true;
        return;
    }
    if (LOAD_STATE.INPUT_ERRORS_SHOWN) return;
    WARN("Error loading Job file " + rtrimmed(path));
    LOG.line("Loading failed");
    untitled();
}

// Opens the case named at start-up. The case model reports its own
// problems; a load that failed without the reader's error summary drops the
// file and leaves the program with an untitled case, as a refused Load case
// does. True when a case stays in place: loaded, or as the reader left it
// after its error summary.
bool open_case(Dialog& main, const std::string& path, bool named) {
    CASE_FILE.CASE_FILE_PATH = path;
    const SplitPath sp = split_path(path);
    PATHS.REPORT_FILE_PATH = report_path(sp);
    // A start that failed on the first recent file does not try it again.
    auto drop_from_recent = [&] {
        blank_first_recent_if(path);
        SORT_PROJ(false);
    };
    // A file that is not there is never shown as the case's, not even while
    // the box says so. The default case shown instead is there to be saved.
    if (!can_be_looked_up(path)) {
        DEFAULT_VALUES();
        CASE_FILE.CASE_FILE_PATH = "Untitled";
        drop_from_recent();
        show_empty_case_status();
        main.set_text(1006, "Untitled");
        CASE_FLAGS.CASE_SAVED = false;
        say_missing("case", path, named);
        return false;
    }
    SETSTATUSTEXT(2, "Case file: " + path);
    main.set_text(1006, path);
    DLG(124).set_text(1145, "Loading Case [" + name_and_extension(path) + "]");
    LOG.line("------------------");
    LOG.line("Loading Case file " + rtrimmed(path));
    CASE_FLAGS.CASE_PRESENT = LOADCASE(true);
    if (CASE_FLAGS.CASE_PRESENT) {
        SETSTATUSTEXT(1, "Ready for Analysis");
        SETSTATUSTEXT(2, "Case file [" + name_and_extension(path) + "] loaded");
        LOG.line("- ok -");
        CASE_FLAGS.CASE_SAVED = true;
        return true;
    }
    if (LOAD_STATE.INPUT_ERRORS_SHOWN) return true;
    WARN("Error loading Case file " + rtrimmed(path));
    LOG.line("Loading failed");
    // The path is "Untitled" first: the recent files take no refused file.
    untitled_after_refusal();
    drop_from_recent();
    return false;
}

// A relative file name on the command line is meant from the folder the
// program was started in. Loading a case moves the current folder to the
// case's own, so the name is made absolute while it still means that.
std::string absolute_file_name(const std::string& name) {
    if (name.empty() || name[0] == ' ') return name;
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(name, ec);
    return ec ? name : p.lexically_normal().string();
}

int g_first_start_pause_ms = 1000;

}  // namespace

void write_log_header() {
    LOG.line("Velkaspor (Version " + rtrimmed(START_VALUES.VERSION) + ") - started on " + START_VALUES.START_STAMP);
    LOG.line("  --- Error log ---");
}

std::string settings_folder(const std::string& program_dir, const std::string& xdg_config_home,
                            const std::string& home) {
    std::string dir = program_dir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    if (!dir.empty() && ::access(dir.c_str(), W_OK) == 0) return dir;
    std::string base = !xdg_config_home.empty() ? xdg_config_home : home + "/.config";
    std::string folder = base + "/velkaspor/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

void STARTIMAGE(QWidget*) {}

bool START_UP(const StartOptions& options) {
    // 1-2: the program's folder and the names of the settings and log files.
    WINDOW_STATE.MAIN_WINDOW = nullptr;
    WINDOW_STATE.QUIT_POSTED = false;
    START_VALUES.SETUP_SAVE_FAILURE_TOLD = false;
    g_first_start_pause_ms = options.first_start_pause_ms;
    START_VALUES.ARGUMENTS = options.arguments;
    if (!START_VALUES.ARGUMENTS.empty()) START_VALUES.ARGUMENTS[0] = absolute_file_name(START_VALUES.ARGUMENTS[0]);
    PATHS.PROGRAM_PATH = options.program_folder;
    if (!PATHS.PROGRAM_PATH.empty() && PATHS.PROGRAM_PATH.back() != '/') PATHS.PROGRAM_PATH += '/';
    PATHS.INI_FILE_PATH = PATHS.PROGRAM_PATH + "Velkaspor.ini";
    PATHS.LOG_FILE_PATH = PATHS.PROGRAM_PATH + "Velkaspor.log";

    // 3: the open log file is the guard against a second running copy.
    if (const int err = LOG.open_exclusive(PATHS.LOG_FILE_PATH); err != 0) {
        WARN(err == EWOULDBLOCK ? "Unable to open the log file - Velkaspor may already be running"
                                : "Unable to open the log file " + PATHS.LOG_FILE_PATH + "\r" +
                                      write_refusal_cause(PATHS.LOG_FILE_PATH, err));
        return false;
    }
    install_case_model_services();
    if (!load_resources().empty()) return init_failed();

    // 4: the start-up window, hidden again after three seconds.
    if (!DLG(124).setup(RESOURCES(), 124)) return init_failed();
    DLG(124).create_modeless(nullptr, true);
    STARTIMAGE(DLG(124).window());
    start_timer(TIMER_IDS.S, 3000, TIMERPROCS);

    // 5: every dialog and its callbacks, in the table's order.
    for (const DialogRow& row : DIALOG_TABLE()) {
        if (row.created == Creation::StartupWindow) continue;
        Dialog& d = DLG(row.id);
        if (!d.setup(RESOURCES(), row.id)) return init_failed();
        if (row.created == Creation::Main && d.dialog_template()->menu_id != 0 &&
            !d.attach_menu(RESOURCES(), d.dialog_template()->menu_id))
            return init_failed();
        register_callbacks(d, row);
        if (row.created == Creation::HiddenModeless) {
            if (!d.create_modeless(nullptr, false)) return init_failed();
            set_busy_flag(row.busy_flag, false);
        }
    }

    // 6: the main dialog; its initialisation makes the tab pages.
    Dialog& main = DLG(101);
    if (!main.create_modeless(nullptr, true)) return init_failed();
    WINDOW_STATE.MAIN_WINDOW = main.window();
    set_owner_window(main.window());
    // Cancel of the main window is Exit: only the menu, the close box and
    // Alt+F4 end the program, never a stray Esc.
    main.set_escape_cancels(false);
    QIcon icon(QString::fromStdString(RESOURCES().image_file(127)));
    main.window()->setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
    main.set_title("main_title");

    // 7: fifteen tab entries with their titles and pages.
    main.set_int(1011, 15, Index::Count);
    for (int k = 1; k <= 15; ++k) {
        WINDOW_STATE.TAB_POSITIONS[static_cast<size_t>(k)] = k;
        main.bind_tab_page(1011, k, DLG(PAGE_DIALOG_IDS[static_cast<size_t>(k)]));
        main.set_text(1011, TAB_TITLES[static_cast<size_t>(k)], k);
    }
    if (const Callback* tab = find_routine("CHANGETABSUB")) main.on(1011, *tab);

    // 8: the accelerator table.
    const AcceleratorTable* keys = RESOURCES().accelerators("ACCELERATORS");
    if (keys == nullptr) return init_failed();
    set_accelerators(keys, accelerator_keys, main.window());
    set_pre_dispatch(pre_dispatch);
    install_pane_paint_hooks();

    // 9: the second stage runs once the message loop runs.
    start_timer(TIMER_IDS.I, 10, TIMERPROCI);
    return true;
}

int WinMain(const StartOptions& options) {
    if (!START_UP(options)) {
        SHUT_DOWN();
        return 0;
    }
    int code = QApplication::exec();
    SHUT_DOWN();
    return code;
}

void SHUT_DOWN() {
    release_all_dialogs();
    remove_case_model_services();
    WINDOW_STATE.MAIN_WINDOW = nullptr;
}

void VELKASPORSUB(Dialog& D, int, Event KIND) {
    if (KIND == Event::Initialise && D.id() == 101) {
        QWidget* tab_parent = D.tab_control(1011);
        static const int order[] = {109, 106, 112, 111, 107, 105, 117, 143, 142, 118, 138, 137, 154, 140, 141};
        for (int id : order) {
            DLG(id).create_modeless(tab_parent, false);
            if (id == 111) {
                DLG(111).set_int(1119, 0, Index::Count);
                for (const char* e : {"Standard", "Numerical", "Ignore exchange equations"})
                    DLG(111).set_text(1119, e, Index::AddEntry);
            }
        }
    } else if (KIND == Event::Size) {
        HOOKS.RESIZING();
    } else if (KIND == Event::Destroy) {
        WINDOW_STATE.QUIT_POSTED = true;
        QCoreApplication::exit(0);
    }
}

void TIMERPROCS() {
    if (DLG(124).is_set_up()) DLG(124).show(false);
}

void TIMERPROCJ() { DLG(101).set_int(1011, 1); }

void TIMERPROCI() {
    VELKASPORINI(false);
    DLG(101).set_int(1011, 2);
    start_timer(TIMER_IDS.J, 10, TIMERPROCJ);
}

void VELKASPORINI(bool NO_INI) {
    Dialog& main = DLG(101);
    // 1-3: names, start stamp, log header.
    START_VALUES.VERSION = VELKASPOR_VERSION;
    START_VALUES.RELEASE_DATE = VELKASPOR_RELEASE_DATE;
    START_VALUES.WEB_SITE_ADDRESS = "https://velkaspor.org";
    START_VALUES.NOTICE_LINE = "Free software - use it, share it, improve it";
    START_VALUES.START_STAMP = start_stamp();
    START_VALUES.VERSION_TEXT = START_VALUES.VERSION + " - " + START_VALUES.RELEASE_DATE;
    write_log_header();
    // 4: the file named on the command line.
    // Whole: a cut path would open another file, and a later Save write to it.
    START_VALUES.FIRST_ARGUMENT = START_VALUES.ARGUMENTS.empty() ? "" : START_VALUES.ARGUMENTS[0];
    // 5: the program's name in the windows.
    DLG(124).set_text(1008, "Version " + START_VALUES.VERSION);
    main.set_title("Velkaspor - Version " + START_VALUES.VERSION + " - " + START_VALUES.RELEASE_DATE);
    PROGRAM_TITLE = "Velkaspor - Version " + START_VALUES.VERSION + " " + START_VALUES.RELEASE_DATE;
    DLG(124).set_text(1289, rtrimmed(START_VALUES.NOTICE_LINE));
    // 6: start values.
    Settings& s = SETTINGS;
    s.PRINT_FONTS = PrintFonts{};
    s.CURVE_COLOURS = Settings{}.CURVE_COLOURS;
    s.CURVE_LINE_TYPES = Settings{}.CURVE_LINE_TYPES;
    s.CURVE_BW_PRINT = false;
    s.CURVE_SHOW_LINE_TYPES = false;
    s.PAGE_MARGINS = {2.0f, 2.0f, 2.0f, 2.0f};
    s.FORMULA_PANE_SIZES = Settings{}.FORMULA_PANE_SIZES;
    s.MY_EDITOR = 0;
    s.WINDOW_FONT_SIZE = 8;
    s.EDITOR_PROGRAM.clear();
    s.MY_EDITOR_FILE.clear();
    CASE_FILE.CASE_FILE_PATH.clear();
    START_VALUES.FILE_TO_OPEN.clear();
    START_VALUES.SAVE_RESULT_TIP.clear();
    // The reaction pane keeps its formula.
    for (int pane : {PANE_GRAPHICS_SETUP, PANE_REFRESHABLES, PANE_EXCHANGE})
        PAGE_FLAGS.CURRENT_FORMULA[static_cast<size_t>(pane)].clear();
    CASE_PARAMETERS.N_PLOT_COMMANDS = 0;
    WINDOW_STATE.SELECTED_TAB = 2;
    CASE_FLAGS.BALANCE_FAILED = false;
    s.SHOW_TIPS = true;
    HOOKS.START_VALUES();
    // 7: controls of the pages.
    DLG(140).set_flag(1501, true);
    DLG(140).set_flag(1274, false, Index::Visible);
    DLG(140).set_flag(1463, false);
    DLG(154).set_int(1485, 100, Index::RangeMax);
    DLG(154).set_int(1485, 1, Index::RangeMin);
    DLG(117).set_int(1162, 12, Index::RangeMax);
    DLG(117).set_int(1162, 2, Index::RangeMin);
    Dialog& misc = DLG(118);
    misc.set_int(1513, 0, Index::Count);
    for (const char* e : {"J / (K x mol)", "kcal / (K x mol)", "User defined"}) misc.set_text(1513, e, Index::AddEntry);
    misc.set_int(1513, 1);
    misc.set_flag(1068, false, Index::Enabled);
    DLG(107).set_flag(1209, false);
    DLG(143).set_int(1221, 1, Index::RangeMin);
    DLG(143).set_int(1221, 3, Index::RangeMax);
    DLG(143).set_int(1221, 2);
    // 8: the settings file.
    bool settings_read = false;
    if (!NO_INI) settings_read = read_settings_file();
    check_window_font_items();
    if (QAction* a = main.menu_item(30033)) a->setChecked(s.SHOW_TIPS);
    // The menu's first check mark must not claim a debug mode that is off.
    if (QAction* a = main.menu_item(30034)) a->setChecked(s.DEBUG_MODE);
    // 9: window fonts.
    make_window_fonts(false);
    // The results of a run before a restart belong to no case loaded now.
    clear_case_views();
    // 10: status bar and toolbar.
    QWidget* client = main.control(1011) ? main.control(1011)->parentWidget() : main.window();
    CREATESTATUSBAR(client, {150, 500, -1}, 201);
    STATUS(PATHS.INI_FILE_PATH);
    BUILDTOOLBAR();
    // 11: a fresh state, laid out.
    JOB_FLAGS.JOB_PRESENT = JOB_FLAGS.JOB_MODIFIED = false;
    CASE_FLAGS.CASE_PRESENT = CASE_FLAGS.CASE_MODIFIED = CASE_FLAGS.REACTIONS_EDITED = false;
    forget_run_copy();
    forget_run_save_file();
    RUN_ACTIVE = false;  // no run can be active here: Exit and the restart refuse during one
    START_VALUES.CASE_TEXT_SHOWN = false;
    HOOKS.RESIZE_VELKASPOR();
    SETWINDOWFONTS();
    // 12-14: the file to open. Without a job reader installed (tests of the
    // shell alone) a job file opens nothing and the default case is used.
    const bool named = !rtrimmed(START_VALUES.FIRST_ARGUMENT).empty();
    if (named) START_VALUES.FILE_TO_OPEN = START_VALUES.FIRST_ARGUMENT;
    std::string file = START_VALUES.FILE_TO_OPEN;
    std::string extension = split_path(rtrimmed(file)).EXTENSION;
    LOWCASE(extension);
    const bool is_job = extension == ".vkj";
    bool case_kept = false;
    if (file.empty() || file[0] == ' ' || (is_job && !HOOKS.LOADJOB))
        open_nothing(main);
    else if (is_job)
        open_job(main, file, named);
    else
        case_kept = open_case(main, file, named);
    // 15: show the main dialog on its first tab.
    main.show(true);
    QWidget* w = main.window();
    WINDOW_STATE.LAST_LAYOUT_WIDTH = std::max(680, w->width());
    WINDOW_STATE.LAST_LAYOUT_HEIGHT = std::max(480, w->height());
    WINDOW_STATE.SELECTED_TAB = 0;
    main.set_int(1011, 1);
    CHANGETABSUB(main, 1011, Event::Click);
    // 16: a first start opens with a word on the default case. A case that
    // the reader kept after its error summary ("all the useable data are
    // loaded") is no default case and keeps its data.
    if (!settings_read && !case_kept && !JOB_FLAGS.JOB_PRESENT) {
        if (g_first_start_pause_ms > 0) {
            QEventLoop pause;
            QTimer::singleShot(g_first_start_pause_ms, &pause, &QEventLoop::quit);
            pause.exec();
        }
        DLG(124).show(false);
        main.show(true);
        WARN("An empty (default) case is loaded - fill in data or load an existing case file");
        DEFAULT_VALUES();
    }
    // 17: the button tips.
    TIPS_INIT();
}

}  // namespace velkaspor
