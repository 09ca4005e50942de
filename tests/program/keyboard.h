// Keys pressed as a person presses them: the window shown is the active
// one, and a key goes to the widget that has the keyboard focus.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/test_driver.h"

namespace velkaspor::testing {

// A window manager makes the window it shows the active one. The offscreen
// platform does so only for a window's first showing: a dialog shown again
// is made active here as a window manager would.
inline void shown_by_window_manager(Dialog& d) {
    process_events();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    if (QApplication::activeWindow() != d.window()) QApplication::setActiveWindow(d.window());
    QT_WARNING_POP
}

// The widget that has the keyboard focus, once the events before are done.
inline QWidget* focused() {
    process_events();
    return QApplication::focusWidget();
}

// Types KEYS where the focus is: "\t" is the Tab key, "\n" the Enter key,
// every other character a key of its own.
inline void type_as_user(const std::string& keys) {
    for (char c : keys) {
        QWidget* w = focused();
        ASSERT_NE(w, nullptr) << "no widget has the focus";
        if (c == '\t') QTest::keyClick(w, Qt::Key_Tab);
        else if (c == '\n') QTest::keyClick(w, Qt::Key_Return);
        else QTest::keyClicks(w, QString(QChar(c)));
    }
}

}  // namespace velkaspor::testing
