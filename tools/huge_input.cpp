// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the window on huge input: pastes a text of the given size into the input views, runs
// one function through the run button and reports the wall time of each step and the process's
// peak memory. Run it on the offscreen platform, one function and size per process, so that the
// peak belongs to that run alone: scripts/huge-input.sh runs the whole matrix.
// Usage: telquinta_huge_input FUNCTION MIB [prose|code|bits|digits]
//   MIB counts Mi characters (UTF-16 code units: near enough bytes for these texts); the kind of
//   text defaults to what the function reads: prose for 0, code groups for 1, two bit streams
//   for 3.
#include "main/form1.h"
#include "main/start_up.h"
#include "memo/memo_view.h"
#include "platform/radio_group.h"
#include "testing/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

using telquinta::TMemo;

// German prose with digits, umlauts, punctuation and line breaks, cut to the size.
QString Prose(qsizetype size) {
    const QString sentence = QString::fromUtf8(
        "Der Fernschreiber überträgt 5 Schritte je Zeichen; größere Texte brauchen "
        "Geduld, 1924 wie heute! ");
    QString text;
    text.reserve(size);
    for (int n = 0; text.size() < size; ++n) {
        text += sentence;
        if (n % 8 == 7) {
            text += u'\n';
        }
    }
    text.truncate(size);
    return text;
}

// Code groups as function 0 writes them, for function 1.
QString CodeGroups(qsizetype size) {
    const QString groups = QStringLiteral("11000 10011 01110 10010 10000 00100 ");
    QString text = groups.repeated(size / groups.size() + 1);
    text.truncate(size);
    return text;
}

// Nothing but digits: what preparation expands the most, each into a number word.
QString Digits(qsizetype size) {
    QString text(size, u'0');
    for (qsizetype i = 0; i < size; ++i) {
        text[i] = QChar(u'0' + static_cast<char16_t>(i % 10));
    }
    return text;
}

// A bit stream without spaces, pseudo-random but the same on every run.
QString Bits(qsizetype size, unsigned seed) {
    QString text(size, u'0');
    unsigned state = seed;
    for (QChar& c : text) {
        state = state * 1103515245U + 12345U;
        c = (state >> 16) & 1U ? u'1' : u'0';
    }
    return text;
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
}

// What the screen does between two actions of the user: handle what is pending and paint. (A
// view lets go of most of the memory its layout took only when it is painted.)
void Show(QWidget& window) {
    QCoreApplication::processEvents();
    window.repaint();
}

// A click into the view, then Ctrl+V, each followed by what the screen does.
void Paste(QWidget& window, TMemo* memo, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    memo->setFocus(Qt::MouseFocusReason);
    Show(window);
    memo->paste();
    Show(window);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool functionOk = false;
    bool sizeOk = false;
    const bool countOk = args.size() == 3 || args.size() == 4;
    const int function = countOk ? args[1].toInt(&functionOk) : -1;
    const double mib = countOk ? args[2].toDouble(&sizeOk) : 0;
    const QString kind = args.size() == 4 ? args[3]
                         : function == 0  ? QStringLiteral("prose")
                         : function == 1  ? QStringLiteral("code")
                                          : QStringLiteral("bits");
    const QStringList kinds = {"prose", "code", "bits", "digits"};
    if (!functionOk || !sizeOk || (function != 0 && function != 1 && function != 3) || mib <= 0 ||
        !kinds.contains(kind)) {
        std::fprintf(stderr, "usage: telquinta_huge_input FUNCTION MIB [prose|code|bits|digits]"
                             "   (FUNCTION 0, 1 or 3)\n");
        return 2;
    }
    const auto size = static_cast<qsizetype>(mib * 1024 * 1024);

    telquinta::SetUpApplication(app); // the window as the program shows it
    telquinta::TForm1 form;
    form.show();
    QCoreApplication::processEvents();
    using telquinta::testing::FindControl;
    auto* list = FindControl<telquinta::TRadioGroup>(form, "RadioGroup1");
    auto* memo2 = FindControl<TMemo>(form, "Memo2");
    auto* memo3 = FindControl<TMemo>(form, "Memo3");
    auto* run = FindControl<QPushButton>(form, "Button1");
    list->setItemIndex(function);
    QCoreApplication::processEvents();

    const QString first = kind == "prose"    ? Prose(size)
                          : kind == "code"   ? CodeGroups(size)
                          : kind == "digits" ? Digits(size)
                                             : Bits(size, 1);
    const QString second = function == 3 ? Bits(size, 2) : QString();
    const double before = PeakMiB();

    QElapsedTimer timer;
    timer.start();
    Paste(form, memo2, first);
    if (function == 3) {
        Paste(form, memo3, second);
    }
    const double pasteSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const double afterPaste = PeakMiB();

    // A refusal comes as a message box; note its text and close it.
    QString refusal;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&refusal] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            refusal = box->text();
            box->accept();
        }
    });
    answerer.start(50);

    timer.restart();
    run->setFocus(Qt::MouseFocusReason); // the press of the click gives it the focus
    Show(form);
    run->click();
    Show(form);
    const double runSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const double afterRun = PeakMiB();

    // The input view holds what was pasted, or for function 0 what was prepared from it.
    const bool kept = function == 0 && refusal.isEmpty()
                          ? !memo2->Text().isEmpty()
                          : memo2->Text() == first && memo3->Text() == second;
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(2);
    out << "function " << function << ", " << QString::number(mib) << " MiB of " << kind
        << ": paste " << pasteSeconds << " s, run " << runSeconds << " s; peak ";
    out.setRealNumberPrecision(0);
    out << before << " MiB before the paste, " << afterPaste << " after it, " << afterRun
        << " after the run; input " << (kept ? "kept" : "LOST");
    if (!refusal.isEmpty()) {
        out << "; refused: " << refusal;
    }
    out << Qt::endl;
    return kept ? EXIT_SUCCESS : EXIT_FAILURE;
}
