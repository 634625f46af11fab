// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's tests, the benchmarks and the tools share: finding controls by name, the shown
// form, clicking and typing as a user does, running a small script of steps, and answering the
// modal message boxes that a click opens. It may use every room of the window.
#pragma once

#include "main/form1.h"
#include "main/start_up.h"
#include "memo/memo_view.h"
#include "platform/radio_group.h"
#include "testing/modules.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

namespace telquinta::testing {

// The control of that name inside root; a missing one ends the program, which would otherwise
// check or measure nothing.
template <class T = QWidget>
T* FindControl(const QObject& root, const QString& name) {
    T* control = root.findChild<T*>(name);
    if (control == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return control;
}

// What a message box showed before the answerer pressed its OK button.
struct SeenBox {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> Buttons;
    QString OkText;
    bool BlocksWindow = false;    // a click on the window's button while the box was up did nothing
    bool UnderWaitCursor = false; // the busy cursor still showed over the box
};

// Presses OK on every modal message box that comes up while it lives, and records each one.
// Before it answers, it clicks the window's button it was given, which the box must block.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QAbstractButton* behindBox = nullptr) : BehindBox_(behindBox) {
        Timer_.setInterval(10);
        QObject::connect(&Timer_, &QTimer::timeout, [this] { AnswerOpenBox(); });
        Timer_.start();
    }

    const QList<SeenBox>& Seen() const { return Seen_; }

private:
    void AnswerOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        SeenBox seen{box->windowTitle(), box->text(), box->icon(), {}, {}, false, false};
        for (QAbstractButton* button : box->buttons()) {
            seen.Buttons.append(box->standardButton(button));
        }
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            seen.OkText = ok->text();
        }
        seen.UnderWaitCursor = QApplication::overrideCursor() != nullptr;
        if (BehindBox_ != nullptr) {
            int clicks = 0;
            const QMetaObject::Connection counting =
                QObject::connect(BehindBox_, &QAbstractButton::clicked, [&clicks] { ++clicks; });
            // Through the window system, as a user clicks: a click sent to the widget itself
            // would pass by the box's modality.
            QWidget* window = BehindBox_->window();
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                              BehindBox_->mapTo(window, BehindBox_->rect().center()));
            QObject::disconnect(counting);
            seen.BlocksWindow = clicks == 0;
        }
        Seen_.append(seen);
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->reject();
        }
    }

    QTimer Timer_;
    QPointer<QAbstractButton> BehindBox_;
    QList<SeenBox> Seen_;
};

// What a step of a test's small script does, by its word; the number after the word, if any
// ("f3", "s-1"), is its argument.
using StepActions = QHash<QString, std::function<void(int)>>;

// Runs a test's steps in order; returns the first step that no action takes, having run none, or an
// empty string when all ran.
inline QString RunSteps(const QStringList& steps, const StepActions& actions) {
    QList<std::pair<std::function<void(int)>, int>> calls;
    for (const QString& step : steps) {
        qsizetype split = 0;
        while (split < step.size() && step[split].isLetter()) {
            ++split;
        }
        bool ok = true;
        const int number = split < step.size() ? step.mid(split).toInt(&ok) : 0;
        const auto action = actions.constFind(step.left(split));
        if (action == actions.constEnd() || !ok) {
            return step;
        }
        calls.append({*action, number});
    }
    for (const auto& [action, number] : calls) {
        action(number);
    }
    return {};
}

// A left click in the middle of the widget, as the user makes it.
// Where two controls of a window share an Alt letter, one line each: the buttons, labels, group
// box titles and tab titles of every control of the window, shown or not, since each may be
// shown with any other. A letter used twice only moves the focus between its controls, and
// presses or chooses neither. Empty where every letter is once.
inline QStringList AltLetterClashes(const QWidget* window) {
    QHash<int, QString> letters;
    QStringList clashes;
    const auto take = [&](const QString& text, const QString& where) {
        const QKeySequence letter = QKeySequence::mnemonic(text);
        if (letter.isEmpty()) {
            return;
        }
        const int key = letter[0].toCombined();
        const QString here = QStringLiteral("%1 \"%2\"").arg(where, text);
        if (letters.contains(key)) {
            clashes.append(
                QStringLiteral("%1: %2 for %3 and %4")
                    .arg(window->objectName(), letter.toString(), letters.value(key), here));
        } else {
            letters.insert(key, here);
        }
    };
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window) {
            continue;
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            take(button->text(), control->objectName());
        } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
            take(label->text(), control->objectName());
        } else if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
            take(box->title(), control->objectName());
        } else if (const auto* tabs = qobject_cast<const QTabWidget*>(control)) {
            for (int page = 0; page < tabs->count(); ++page) {
                take(tabs->tabText(page), control->objectName());
            }
        }
    }
    if (letters.size() + clashes.size() < 2) {
        clashes.append(QStringLiteral("%1: fewer than two Alt letters").arg(window->objectName()));
    }
    return clashes;
}

inline void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// A click on the item's button, near its left end, where no neighbour lies over it.
inline void ClickItem(TRadioGroup* group, int index) {
    QRadioButton* item = group->Item(index);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
}

// The column marks over the output view, 5 to 50.
inline const QStringList ColumnMarks = {
    "StaticText5",  "StaticText6",  "StaticText7",  "StaticText8",  "StaticText9",
    "StaticText10", "StaticText11", "StaticText12", "StaticText13", "StaticText14"};

inline QString Code(const char* text) {
    return QString::fromUtf8(text);
}

// The characters from first to last, in order.
inline QString Controls(char16_t first, char16_t last) {
    QString text;
    for (char16_t c = first; c <= last; ++c) {
        text += QChar(c);
    }
    return text;
}

inline bool AllOf(const QString& text, const QString& alphabet) {
    for (QChar c : text) {
        if (!alphabet.contains(c)) {
            return false;
        }
    }
    return true;
}

// How a table's text comes in; see FormFixture::Enter.
constexpr bool Typed = false;
constexpr bool Pasted = true;

// A fresh form for each test function, shown and exposed, with an answerer for the boxes it opens:
// Open() in the test class's init(), Close() in its cleanup(). A test class derives from it to
// reach the form's controls by name and to drive them as the user does.
class FormFixture {
public:
    // The process-wide set-up, made as the program makes it: in the test class's initTestCase().
    static void SetUp() { QVERIFY(SetUpApplication(*qApp)); }

    void Open() {
        Form_ = std::make_unique<TForm1>();
        Form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form_.get()));
        // The reset button: were its click let through, the reset would run under the box.
        Boxes_ = std::make_unique<MessageBoxAnswerer>(Find<QAbstractButton>("BitBtn1"));
    }

    void Close() {
        Boxes_.reset();
        Form_.reset();
    }

    TForm1* Form() const { return Form_.get(); }
    const MessageBoxAnswerer& Boxes() const { return *Boxes_; }

    // The form's control of that name; a missing one ends the test program.
    template <class T = QWidget>
    T* Find(const QString& name) const {
        return FindControl<T>(*Form_, name);
    }
    TRadioGroup* RadioGroup1() const { return Find<TRadioGroup>("RadioGroup1"); }
    TRadioGroup* RadioGroup2() const { return Find<TRadioGroup>("RadioGroup2"); }
    TMemo* Memo(int n) const { return Find<TMemo>(QStringLiteral("Memo%1").arg(n)); }
    QLineEdit* Edit(int n) const { return Find<QLineEdit>(QStringLiteral("Edit%1").arg(n)); }
    QPushButton* Button(int n) const {
        return Find<QPushButton>(QStringLiteral("Button%1").arg(n));
    }
    QPushButton* BitBtn(int n) const {
        return Find<QPushButton>(QStringLiteral("BitBtn%1").arg(n));
    }
    QScrollBar* ScrollBar1() const { return Find<QScrollBar>("ScrollBar1"); }
    QString Caption(const char* name) const { return Find<QLabel>(name)->text(); }
    bool Shown(const QString& name) const { return Find(name)->isVisible(); }
    bool Enabled(const QString& name) const { return Find(name)->isEnabled(); }

    // Types into a memo as the user does (a line break as Return).
    static void Type(TMemo* memo, const QString& text) {
        memo->setFocus();
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                QTest::keyClick(memo, Qt::Key_Return);
            }
            // One key event per character, a pair of surrogates being one character.
            const QString& line = lines[i];
            for (qsizetype k = 0; k < line.size(); ++k) {
                const qsizetype length = line[k].isHighSurrogate() ? 2 : 1;
                QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, line.mid(k, length),
                                    Qt::NoModifier);
                k += length - 1;
            }
        }
    }
    // Pastes through the clipboard, the way unusual and huge texts come in.
    static void Paste(TMemo* memo, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        memo->setFocus();
        memo->paste();
    }
    // Puts a text into a memo as it comes in: typed, or pasted where keys cannot carry it.
    static void Enter(TMemo* memo, const QString& text, bool pasted) {
        if (pasted) {
            Paste(memo, text);
        } else {
            Type(memo, text);
        }
    }
    // Every interface reached from the window's own, as a screen reader walks them.
    QList<QAccessibleInterface*> AccessibleTree() const {
        QList<QAccessibleInterface*> found;
        QList<QAccessibleInterface*> open{QAccessible::queryAccessibleInterface(Form())};
        while (!open.isEmpty()) {
            QAccessibleInterface* node = open.takeLast();
            found.append(node);
            for (int i = 0; i < node->childCount(); ++i) {
                open.append(node->child(i));
            }
        }
        return found;
    }
    QAccessibleInterface* Accessible(const QString& name) const {
        for (QAccessibleInterface* node : AccessibleTree()) {
            if (node->object() != nullptr && node->object()->objectName() == name) {
                return node;
            }
        }
        return nullptr;
    }
    // Sets the bit count as a handler would; ScrollBar1Change follows.
    void SetBitCount(int count) const { ScrollBar1()->setValue(count); }
    int TallySum() const {
        int sum = 0;
        for (int n = 3; n <= 12; ++n) {
            sum += Edit(n)->text().toInt();
        }
        return sum;
    }
    void ChooseAndRun(int function) const {
        ClickItem(RadioGroup1(), function);
        Click(Button(1));
    }

    // The steps of the form's scripts, each as the user takes it: "fN" picks function N, "dec"
    // the decimal pattern type, "bitsN" sets the bit count to N, "type" types a text the chosen
    // function takes into the input view, "run" (Button1), "blocks" (Button2), "streams"
    // (Button3), "reset" (BitBtn1).
    StepActions FormSteps() const {
        return {
            {"f", [this](int function) { ClickItem(RadioGroup1(), function); }},
            {"dec", [this](int) { ClickItem(RadioGroup2(), 1); }},
            {"bits", [this](int count) { SetBitCount(count); }},
            {"type",
             [this](int) { Type(Memo(2), RadioGroup1()->ItemIndex() == 0 ? "Hallo" : "11000"); }},
            {"run", [this](int) { Click(Button(1)); }},
            {"blocks", [this](int) { Click(Button(2)); }},
            {"streams", [this](int) { Click(Button(3)); }},
            {"reset", [this](int) { Click(BitBtn(1)); }},
        };
    }

    // Whether the memo draws its text: what it draws differs from what it draws when empty.
    static bool DrawsText(TMemo* memo) {
        memo->clearFocus(); // no blinking cursor in either picture
        const QString text = memo->Text();
        const QImage shown = memo->viewport()->grab().toImage();
        memo->Clear();
        const QImage empty = memo->viewport()->grab().toImage();
        memo->SetText(text);
        return shown != empty;
    }

private:
    std::unique_ptr<TForm1> Form_;
    std::unique_ptr<MessageBoxAnswerer> Boxes_;
};

} // namespace telquinta::testing
