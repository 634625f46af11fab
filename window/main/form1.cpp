// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: start-up, function selection, reset, run command, block toggle and two-stream button.
#include "main/form1.h"

#include "chart/tally_chart.h"
#include "engine/five_blocks.h"
#include "engine/murray_code.h"
#include "engine/murray_decode.h"
#include "engine/random_patterns.h"
#include "engine/stream_compare.h"
#include "lorenz/form5.h"
#include "main/program_icon.h"
#include "memo/memo_document.h"
#include "platform/accessible.h"
#include "platform/application.h"
#include "platform/label.h"
#include "platform/text_convert.h"
#include "platform/wait_cursor.h"
#include "platform/window_placement.h"
#include "practice/form3.h"
#include "receive/form4.h"
#include "tape/form2.h"
#include "ui_form1.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <initializer_list>

namespace telquinta {

namespace {

const QString CaptionWriteBlocks = QStringLiteral("Fünfer-Blöcke schreiben");
const QString CaptionRemoveBlocks = QStringLiteral("5-er Blöcke entfernen");
const QString CaptionBitsProcessed = QStringLiteral("Bits ohne Leerzeichen verarbeitet");

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), Ui_(std::make_unique<Ui::Form1>()) {
    // The process-wide set-up (resources, fonts, translations) is SetUpApplication's, done before.
    Ui_->setupUi(this);
    // Kept on the screen, whatever its size, from the first showing on.
    new TWindowPlacement(*this, FramePosition, ClientSize, FrameMargins);
    FitLabels(*this);
    NameControls(*this);
    // Drawn at the size asked for, so that it stays sharp on a scaled screen.
    setWindowIcon(ProgramIcon());
    Ui::Form1& ui = *Ui_;
    ColumnMarks_ = {ui.StaticText5,  ui.StaticText6,  ui.StaticText7,  ui.StaticText8,
                    ui.StaticText9,  ui.StaticText10, ui.StaticText11, ui.StaticText12,
                    ui.StaticText13, ui.StaticText14};

    KeepFocusInView(*this, *ui.ScrollBox1);

    connect(ui.RadioGroup1, &TRadioGroup::Click, this, &TForm1::RadioGroup1Click);
    connect(ui.RadioGroup2, &TRadioGroup::Click, this, &TForm1::RadioGroup2Click);
    connect(ui.ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui.Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui.Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui.Button5, &QPushButton::clicked, this, &TForm1::Button5Click);

    FormCreate();
}

TForm1::~TForm1() {
    // The Lorenz window reads the tape window, which reads Memo1's document; they go before the
    // controls do, in that order.
    delete Form5_.data();
    // The tape window reads Memo1's document and the receiving window writes it; both go before
    // the controls do.
    delete Form4_.data();
    delete Form2_.data();
    // The window's own destruction moves the focus; the controls are gone by then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The status bar runs along the window's bottom edge whatever its size; the layout scrolls
    // in what is left above it.
    QStatusBar* bar = Ui_->StatusBar1;
    bar->setGeometry(0, height() - bar->height(), width(), bar->height());
    Ui_->ScrollBox1->setGeometry(0, 0, width(), height() - bar->height());
}

void TForm1::FormCreate() {
    RandomSource::Instance().SeedFromClock();
    State_.BitMode = true;
}

void TForm1::RadioGroup1Click() {
    Ui::Form1& ui = *Ui_;
    ui.RadioGroup1->setEnabled(false);
    const auto hideCountControls = [&ui] {
        for (QWidget* w :
             std::initializer_list<QWidget*>{ui.ScrollBar1, ui.Edit1, ui.StaticText1,
                                             ui.StaticText2, ui.StaticText3, ui.Label3, ui.Memo3}) {
            w->hide();
        }
    };
    switch (ui.RadioGroup1->ItemIndex()) {
    case 0:
        ui.RadioGroup2->hide();
        ui.GroupBox5->hide();
        ui.Button1->setText(QStringLiteral("Murray-Code generieren"));
        ui.GroupBox4->show();
        hideCountControls();
        break;
    case 1:
        ui.Button1->setText(QStringLiteral("Text aus Murray-Code generieren"));
        ui.GroupBox5->hide();
        ui.GroupBox4->show();
        hideCountControls();
        ui.Label1->SetCaption(
            QStringLiteral("Nur Murray-Code als Bitstream mit oder ohne 5-er-Blöcke!!!"));
        ui.RadioGroup2->hide();
        break;
    case 2:
        ui.GroupBox5->show();
        ui.RadioGroup2->hide();
        ui.Button1->setText(QStringLiteral("Bitmuster erzeugen"));
        ui.GroupBox4->hide();
        break;
    case 3:
        ui.GroupBox4->show();
        ui.GroupBox5->show();
        ui.RadioGroup2->hide();
        ui.Memo3->show();
        ui.Button3->show();
        ui.Button3->setText(QStringLiteral("zwei Zufallsmuster generieren?"));
        break;
    case 4:
        ui.GroupBox5->hide();
        ui.RadioGroup2->hide();
        ui.Memo3->show();
        break;
    default:
        break;
    }
}

void TForm1::RadioGroup2Click() {
    Ui::Form1& ui = *Ui_;
    if (ui.RadioGroup2->ItemIndex() == 0) {
        State_.BitMode = true;
        ui.Button1->setText(QStringLiteral("Bit-Stream"));
    } else {
        State_.BitMode = false;
        ui.Button1->setText(QStringLiteral("Dezimalziffern-Stream"));
    }
}

void TForm1::ScrollBar1Change() {
    Ui_->Edit1->setText(QString::number(Ui_->ScrollBar1->value()));
}

void TForm1::BitBtn1Click() {
    Ui::Form1& ui = *Ui_;
    ui.GroupBox5->show();
    State_.ResetTally();
    ShowTally(10, 0);
    ui.Button1->setEnabled(true);
    ui.Button2->setText(CaptionWriteBlocks);
    ui.Button3->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.ScrollBar1, ui.Edit1, ui.StaticText1,
                                                      ui.StaticText2, ui.StaticText3}) {
        w->show();
    }
    // Memo1 is emptied once; nothing else in the reset writes to it.
    ui.Memo1->Clear();
    ui.Memo2->Clear();
    ui.Memo3->Clear();
    ui.ScrollBar1->setValue(10); // raises ScrollBar1Change when the position changes
    ui.Edit1->setText(QStringLiteral("10"));
    ui.Edit2->setText(QStringLiteral("0"));
    ui.Button2->setEnabled(false);
    ui.ScrollBar1->setEnabled(true);
    ui.GroupBox4->hide();
    ui.RadioGroup1->setItemIndex(2); // raises RadioGroup1Click when the item changes
    SetColumnMarksVisible(false);
    ui.RadioGroup1->setEnabled(true);
    ui.RadioGroup2->show();
    ui.Button1->setText(QStringLiteral("... und ab der Fisch"));
    ui.Button3->hide();
}

void TForm1::Button1Click() {
    Ui::Form1& ui = *Ui_;
    ui.RadioGroup1->setEnabled(false);
    ui.Button1->setEnabled(false);
    switch (ui.RadioGroup1->ItemIndex()) {
    case 0:
        RunEncode();
        break;
    case 1:
        RunDecode();
        break;
    case 2:
        RunPattern();
        break;
    case 3:
        RunCompare();
        break;
    default:
        // Function 4 only locks the list and the run button.
        break;
    }
}

void TForm1::RunEncode() {
    Ui::Form1& ui = *Ui_;
    ui.RadioGroup2->hide();
    ui.RadioGroup1->setEnabled(false);
    ui.Button3->show();
    SetColumnMarksVisible(true);
    // Each step's text lives in its own scope and is gone when the step is done: the typed text,
    // the prepared text, the code.
    QString code;
    {
        Text prepared;
        QString refusal;
        {
            const WaitCursor wait; // gone again before a message box comes up
            const Text input = ToText(ui.Memo2->Text());
            // Every prepared character becomes a code group and a space. A text whose code would
            // not fit the output view (digits grow the most: "7" becomes 42 characters) is
            // refused before anything is built for it; the input stays for the user to shorten.
            const auto codeLength =
                static_cast<qsizetype>((MurrayTable::GroupLength + 1) * PreparedLength(input));
            if (input.empty()) {
                refusal = QStringLiteral("Die Eingabeseite darf nicht leer sein!");
            } else if (codeLength > ui.Memo1->MaxLength()) {
                refusal = QStringLiteral("Der Murray Code wäre zu lang für die Ergebnisanzeige!");
            } else {
                prepared = PrepareText(input);
            }
        }
        if (!refusal.isEmpty()) {
            ui.Button1->setEnabled(true);
            ShowMessage(refusal);
            return;
        }
        const WaitCursor wait;
        ui.Memo2->SetText(ToQString(prepared));
        ui.Button1->setEnabled(false);
        ui.Edit2->setText(QString::number(prepared.size()));
        ui.Label2->SetCaption(QStringLiteral("Anzahl der verarbeiteten Zeichen"));
        // Written straight into the text the view keeps, with its room to grow.
        code = TMemoDocument::Storage(static_cast<qsizetype>(EncodedLength(prepared)));
        EncodeTextTo(prepared, reinterpret_cast<char16_t*>(code.data()));
    }
    // The view lays the code out with no other copy of it beside it.
    const WaitCursor wait;
    ui.Memo1->SetText(std::move(code));
}

void TForm1::RunDecode() {
    Ui::Form1& ui = *Ui_;
    ui.RadioGroup2->hide();
    const QString input = ui.Memo2->Text();
    if (input.isEmpty()) {
        ui.Button1->setEnabled(true);
        ShowMessage(QStringLiteral("Die Eingabeseite darf nicht leer sein!"));
        return;
    }
    const WaitCursor wait;
    // Code as the program writes it is read where it stands, with no copy of its bits.
    const QStringView units = ui.Memo2->TextView();
    const std::u16string_view typed(units.utf16(), static_cast<std::size_t>(units.size()));
    if (IsCleanCodeInput(typed)) {
        ui.Memo1->SetText(ToQString(DecodeBitsOf(typed)));
        return;
    }
    const Text cleaned = CleanCodeInput(ToText(input));
    // What is kept is one code unit a character, so the lengths differ exactly when something
    // was removed.
    if (static_cast<qsizetype>(cleaned.size()) != input.size()) {
        ui.Memo2->SetText(ToQString(cleaned));
    }
    ui.Memo1->SetText(ToQString(DecodeBits(ExtractBits(cleaned))));
}

void TForm1::RunPattern() {
    Ui::Form1& ui = *Ui_;
    const WaitCursor wait;
    ui.RadioGroup2->hide();
    ui.ScrollBar1->setEnabled(false);
    ui.Button2->setEnabled(true);
    // Memo1 is not cleared first: it is given the new pattern, whole, right below.
    State_.PatternText.clear();
    State_.BitCount = ui.ScrollBar1->value();
    State_.PatternText = GeneratePattern(State_, State_.BitCount, State_.BitMode);
    ui.Memo1->SetText(ToQString(State_.PatternText));
    ui.Label2->SetCaption(State_.BitMode ? CaptionBitsProcessed
                                         : QStringLiteral("Ziffern ohne Leerzeichen verarbeitet"));
    ShowTally(10, State_.BitMode ? 2 : 10);
}

void TForm1::RunCompare() {
    Ui::Form1& ui = *Ui_;
    {
        const WaitCursor wait;
        CompareResult result = CompareStreams(ToText(ui.Memo2->Text()), ToText(ui.Memo3->Text()));
        if (const Text* text = std::get_if<Text>(&result)) {
            // The result goes into the view alone, without the engine's copy beside it.
            const QString shown = ToQString(*text);
            result = CompareResult();
            ui.Memo1->SetText(shown);
            return;
        }
    }
    ShowMessage(QStringLiteral("Key-Stream zu kurz!"));
}

void TForm1::Button2Click() {
    Ui::Form1& ui = *Ui_;
    const int function = ui.RadioGroup1->ItemIndex();
    if (function < 2 || function > 4) {
        return;
    }
    const WaitCursor wait;
    if (ui.Button2->text() == CaptionWriteBlocks) {
        SetColumnMarksVisible(true);
        State_.BitCount = ui.ScrollBar1->value();
        ui.Button2->setText(CaptionRemoveBlocks);
        // The blocked text is built whole and set once, replacing what Memo1 showed.
        ui.Memo1->SetText(ToQString(WriteFiveBlocks(State_.PatternText, State_.BitCount)));
        State_.BlockCount = State_.BitCount;
    } else {
        SetColumnMarksVisible(false);
        State_.BitCount = ui.ScrollBar1->value();
        ui.Memo1->SetText(ToQString(State_.PatternText));
        ui.Button2->setText(CaptionWriteBlocks);
    }
    ui.Edit2->setText(QString::number(State_.BlockCount));
}

void TForm1::Button3Click() {
    Ui::Form1& ui = *Ui_;
    ui.Button3->setEnabled(false);
    if (ui.RadioGroup1->ItemIndex() != 3) {
        return;
    }
    const WaitCursor wait;
    ui.RadioGroup2->hide();
    ui.ScrollBar1->setEnabled(false);
    ui.Button2->setEnabled(true);
    ui.Memo1->Clear();
    State_.PatternText.clear();
    State_.BitCount = ui.ScrollBar1->value();
    ui.Memo2->SetText(ToQString(GenerateBitStream(State_, State_.BitCount)));
    State_.PatternText = GenerateBitStream(State_, State_.BitCount);
    ui.Memo3->SetText(ToQString(State_.PatternText));
    ShowTally(2, 2);
    ui.Label2->SetCaption(CaptionBitsProcessed);
}

void TForm1::Button4Click() {
    // One tape window, kept while the program runs, so that it opens again where it was left.
    if (!Form2_) {
        Form2_ = new TForm2(*Ui_->Memo1, *Ui_->Memo3, this);
        Form2_->move(pos() + QPoint(48, 96));
        connect(Form2_, &TForm2::LorenzRequested, this, &TForm1::OpenLorenz);
        connect(Form2_, &TForm2::ReceiveRequested, this, &TForm1::ShowForm4);
    }
    Form2_->show();
    Form2_->raise();
    Form2_->activateWindow();
}

void TForm1::ShowForm4() {
    // One receiving window, belonging to this one and kept while the program runs, so that it
    // opens again with its settings and its tuning.
    if (!Form4_) {
        Form4_ = new TForm4(*Ui_->Memo1, this);
        Form4_->move(pos() + QPoint(144, 48));
    }
    Form4_->show();
    Form4_->raise();
    Form4_->activateWindow();
}

void TForm1::Button5Click() {
    // One practice window, kept while the program runs, so that closing and opening it again
    // continues the practice where it was left.
    if (!Form3_) {
        Form3_ = new TForm3(this);
        Form3_->move(pos() + QPoint(96, 64));
    }
    Form3_->show();
    Form3_->raise();
    Form3_->activateWindow();
}

void TForm1::OpenLorenz() {
    if (!Form5_) {
        Form5_ = new TForm5(*Form2_, this);
        Form5_->move(pos() + QPoint(144, 48));
    }
    Form5_->show();
    Form5_->raise();
    Form5_->activateWindow();
}

void TForm1::ShowMessage(const QString& text) {
    telquinta::ShowMessage(text, this);
}

void TForm1::SetColumnMarksVisible(bool visible) {
    for (QLabel* mark : ColumnMarks_) {
        mark->setVisible(visible);
    }
}

void TForm1::ShowTally(int count, int charted) {
    // The counters for the values 0 to count - 1; the two-stream button writes only the first two.
    // The chart shows the values the last pattern could draw, none after the reset.
    Ui::Form1& ui = *Ui_;
    const std::array<QLineEdit*, 10> counters = {ui.Edit3,  ui.Edit4, ui.Edit5, ui.Edit6,
                                                 ui.Edit7,  ui.Edit8, ui.Edit9, ui.Edit10,
                                                 ui.Edit11, ui.Edit12};
    for (int d = 0; d < count; ++d) {
        counters[static_cast<std::size_t>(d)]->setText(
            QString::number(State_.Tally[static_cast<std::size_t>(d)]));
    }
    ui.PaintBox4->SetTally(
        std::span<const std::int32_t>(State_.Tally).first(static_cast<std::size_t>(charted)));
}

} // namespace telquinta
