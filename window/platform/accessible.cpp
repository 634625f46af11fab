// SPDX-License-Identifier: GPL-3.0-or-later
// Accessible names from labels and titles, and the window role of the main window.
#include "platform/accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSet>

namespace telquinta {

namespace {

QSet<QString>& WindowClasses() {
    static QSet<QString> classes;
    return classes;
}

QAccessibleInterface* WindowFactory(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow() || !WindowClasses().contains(key)) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, QAccessible::Window);
}

// A radio group hands the focus on to its selected item (its focus proxy), so Qt would report
// the group focused beside the item; only the item is.
class TRadioGroupAccessible : public QAccessibleWidget {
public:
    explicit TRadioGroupAccessible(QWidget* group)
        : QAccessibleWidget(group, QAccessible::Grouping) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = QApplication::focusWidget() == widget();
        return state;
    }

    QAccessibleInterface* focusChild() const override {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || focus == widget() || !widget()->isAncestorOf(focus)) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(focus);
    }
};

QAccessibleInterface* ControlFactory(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (key == QLatin1String("telquinta::TPanel")) {
        return new QAccessibleWidget(widget, QAccessible::Pane);
    }
    if (key == QLatin1String("telquinta::TRadioGroup")) {
        return new TRadioGroupAccessible(widget);
    }
    return nullptr;
}

} // namespace

QString SpokenCaption(const QString& caption) {
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i; // the marked character, or the second '&' of "&&"
        }
        spoken += caption[i];
    }
    return spoken;
}

void NameBuddy(const QLabel& label) {
    if (QWidget* buddy = label.buddy()) {
        buddy->setAccessibleName(SpokenCaption(label.text()));
    }
}

void NameControls(QWidget& root) {
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        NameBuddy(*label);
    }
    for (QGroupBox* box : root.findChildren<QGroupBox*>()) {
        box->setAccessibleName(SpokenCaption(box->title()));
    }
}

void PresentAsWindow(const QMetaObject& windowClass) {
    InstallAccessibleFactoryOnce<&WindowFactory>();
    WindowClasses().insert(QString::fromLatin1(windowClass.className()));
}

void PresentControls() {
    InstallAccessibleFactoryOnce<&ControlFactory>();
}

} // namespace telquinta
