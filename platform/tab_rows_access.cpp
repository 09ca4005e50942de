// What a screen reader learns of a tab control whose tabs wrap into rows:
// each tab where it is drawn (Qt's own tab bar reports the places of its
// single row, which run off the screen), named by its title, and pressed
// to show its page.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include "platform/tab_rows.h"

namespace velkaspor {
namespace {

// Single ampersands are dropped and doubled ones become one, so "Save && &Load" reads "Save &
// Load".
QString without_mnemonic(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QChar('&'));
    text.replace(QChar('\x01'), QChar('&'));
    return text;
}

// Stands for one tab, named by index, with no object of its own. It holds the bar through a
// QPointer, so once the bar is gone isValid is false and every query returns empty.
class TabAccess : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccess(TabRowBar* bar, int index) : bar_(bar), index_(index) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // An index at or past count means the tab was removed since this interface was made.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return without_mnemonic(bar_->tabText(index_));
        if (t == QAccessible::Description) return bar_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Laid out anew from the bar's current width on each call, then mapped to screen coordinates
    // so the place matches where the tab is painted.
    QRect rect() const override {
        if (!isValid()) return {};
        const TabRowLayout l = bar_->row_layout();
        if (index_ >= static_cast<int>(l.rects.size())) return {};
        const QRect r = l.rects[static_cast<size_t>(index_)];
        return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = bar_->currentIndex() == index_;
        // A tab counts as focused only while it is selected and the bar itself has keyboard focus.
        s.focused = s.selected && bar_->hasFocus();
        s.disabled = !bar_->isTabEnabled(index_);
        s.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // Only the press action of an enabled tab does anything; it selects that tab.
    void doAction(const QString& name) override {
        if (isValid() && name == pressAction() && bar_->isTabEnabled(index_)) bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TabRowBar> bar_;
    int index_;
};

// Children are made lazily in child(), registered with QAccessible and cached by index in tabs_;
// the destructor deletes the registered ones.
class TabRowsAccess : public QAccessibleWidget {
public:
    explicit TabRowsAccess(TabRowBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~TabRowsAccess() override {
        for (QAccessible::Id id : std::as_const(tabs_)) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= bar()->count()) return nullptr;
        if (const auto it = tabs_.constFind(index); it != tabs_.constEnd()) return QAccessible::accessibleInterface(*it);
        auto* tab = new TabAccess(bar(), index);
        tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    // Searches only tabs already created, so a tab never asked for yields -1.
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (auto it = tabs_.constBegin(); it != tabs_.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == c) return it.key();
        return -1;
    }
    // Creates the interface of each tab it tries; x and y are screen coordinates, the same as
    // rect() gives.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < bar()->count(); ++i)
            if (QAccessibleInterface* tab = child(i); tab->rect().contains(x, y)) return tab;
        return nullptr;
    }
    // Without an accessible name of its own, the list is named by the selected tab's title.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return without_mnemonic(bar()->tabText(bar()->currentIndex()));
        return QAccessibleWidget::text(t);
    }

private:
    TabRowBar* bar() const { return static_cast<TabRowBar*>(widget()); }
    mutable QHash<int, QAccessible::Id> tabs_;
};

// Returns null for any other object, so other widgets keep their usual interfaces.
QAccessibleInterface* tab_rows_factory(const QString&, QObject* object) {
    if (auto* bar = dynamic_cast<TabRowBar*>(object)) return new TabRowsAccess(bar);
    return nullptr;
}

}  // namespace

// The static flag lets every TabRowBar constructor call this while the factory is installed once.
void install_tab_rows_access() {
    static bool installed = false;
    if (installed) return;
    QAccessible::installFactory(tab_rows_factory);
    installed = true;
}

}  // namespace velkaspor
