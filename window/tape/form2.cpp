// SPDX-License-Identifier: GPL-3.0-or-later
// TForm2: the tape window's handlers, the selection kept in step with Memo1, punching, and the
// tape as a picture and on paper.
#include "tape/form2.h"

#include "memo/memo_view.h"
#include "platform/accessible.h"
#include "platform/application.h"
#include "platform/file_dialogs.h"
#include "platform/wait_cursor.h"
#include "platform/window_placement.h"
#include "print/print_module.h"
#include "print/print_output.h"
#include "sound/sound_player.h"
#include "sound/wave_file.h"
#include "tape/tape_model.h"
#include "tape/tape_paint.h"
#include "tape/vernam_tape.h"
#include "ui_form2.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSaveFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace telquinta {

namespace {

constexpr qreal PageMargin = 16; // around a picture's strips
constexpr qreal StripGap = 12;   // between two strips
constexpr qreal StripHeight = TapeGeometry::Height + StripGap;
constexpr qreal HeadingHeight = 22;      // a printed page's heading
constexpr int FinePictureColumns = 1000; // a PNG of up to so many columns at twice the size

qreal StripWidth(int columns) {
    return 2 * PageMargin + std::min(columns, TForm2::StripColumns) * TapeGeometry::ColumnWidth;
}

int StripCount(int columns) {
    return (columns + TForm2::StripColumns - 1) / TForm2::StripColumns;
}

// Draws the range's strips first to end - 1, one under the other from top down, as a picture or
// a printed page holds them.
void PaintStrips(QPainter& painter, TTapeModel& model, const TForm2::Range& range, int first,
                 int end, qreal top, const TTapeColors& colors, const QFont& font) {
    for (int s = first; s < end; ++s) {
        TTapeStrip strip;
        strip.First = range.First + s * TForm2::StripColumns;
        strip.Count = std::min(TForm2::StripColumns, range.First + range.Count - strip.First);
        strip.Origin = QPointF(PageMargin, top + (s - first) * StripHeight);
        PaintTape(painter, model, strip, colors, font);
    }
}

QString PrintFailedText() {
    return QStringLiteral("Der Lochstreifen konnte nicht gedruckt werden.");
}

// Paper and ink for files and printouts, with a font sized in pixels so that it scales with the
// drawing on every device.
QFont PaperFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(12);
    return font;
}

} // namespace

TForm2::TForm2(TMemo& memo1, TMemo& memo3, QWidget* owner)
    : QWidget(owner, Qt::Window), Ui_(std::make_unique<Ui::Form2>()), Memo1_(memo1),
      Model_(new TTapeModel(memo1.Document(), this)), Memo3_(memo3),
      Vernam_(new TVernamTape(*Model_, this)), PictureFolder_(QStandardPaths::PicturesLocation),
      SoundFolder_(QStandardPaths::MusicLocation), Player_(new TSoundPlayer(this)) {
    PresentAsWindow(staticMetaObject);
    Ui::Form2& ui = *Ui_;
    ui.setupUi(this);
    NameControls(*this);
    ui.PaintBox1->SetModel(Model_);
    SyncTimer_.setSingleShot(true);
    SyncTimer_.setInterval(0);
    KeepFocusInView(*this, *ui.ScrollBox1);

    connect(&SyncTimer_, &QTimer::timeout, this, &TForm2::Synchronize);
    connect(Model_, &TTapeModel::Invalidated, this, [this] {
        // While the window is closed the columns wait until it opens again.
        if (isVisible()) {
            SyncTimer_.start();
        }
    });
    connect(Model_, &TTapeModel::Changed, this, &TForm2::ModelChanged);
    // Memo1's cursor and its selection, which Ctrl+A, "Alles auswählen" and Right or Backspace on
    // a selection change without moving the cursor.
    connect(&memo1, &TMemo::cursorPositionChanged, this, &TForm2::Memo1CursorChange);
    connect(&memo1, &TMemo::selectionChanged, this, &TForm2::Memo1CursorChange);
    connect(ui.PaintBox1, &TTapeView::SelectionChanged, this, &TForm2::PaintBox1SelectionChanged);
    connect(ui.PaintBox1, &TTapeView::PunchRequested, this, &TForm2::PaintBox1Punch);
    Order_.addButton(ui.RadioButton1, 0);
    Order_.addButton(ui.RadioButton2, 1);
    connect(&Order_, &QButtonGroup::idClicked, this, &TForm2::OrderClick);
    connect(ui.CheckBox1, &QCheckBox::toggled, this, &TForm2::CheckBox1Click);
    connect(ui.Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TForm2::Button2Click);

    ui.PaintBox4->SetStrip(TVernamStripView::Strip::Key, Vernam_, ui.PaintBox1);
    ui.PaintBox5->SetStrip(TVernamStripView::Strip::Cipher, Vernam_, ui.PaintBox1);
    KeySource_.addButton(ui.RadioButton3, static_cast<int>(TVernamTape::KeySource::Random));
    KeySource_.addButton(ui.RadioButton4, static_cast<int>(TVernamTape::KeySource::Pattern));
    KeySource_.addButton(ui.RadioButton5, static_cast<int>(TVernamTape::KeySource::Text));
    KeySource_.addButton(ui.RadioButton6, static_cast<int>(TVernamTape::KeySource::Lorenz));
    connect(ui.Button9, &QPushButton::clicked, this, &TForm2::Button9Click);
    connect(&KeySource_, &QButtonGroup::idClicked, this, &TForm2::KeySourceClick);
    connect(ui.CheckBox2, &QCheckBox::toggled, this, &TForm2::CheckBox2Click);
    connect(ui.Edit1, &QLineEdit::textChanged, this, &TForm2::Edit1Change);
    connect(ui.Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
    connect(ui.Button4, &QPushButton::clicked, this, &TForm2::Button4Click);
    connect(&memo3, &TMemo::textChanged, this, &TForm2::Memo3Change);
    connect(ui.PaintBox4, &TVernamStripView::ColumnClicked, this, &TForm2::StripColumnClick);
    connect(ui.PaintBox5, &TVernamStripView::ColumnClicked, this, &TForm2::StripColumnClick);
    connect(Vernam_, &TVernamTape::Changed, this, &TForm2::ShowVernam);
    ShowVernam();
    // Opens as large as its layout where the screen has the room, where its owner puts it, moved
    // to stay on the screen; the layout scrolls in the rest.
    Placement_ = new TWindowPlacement(*this, LayoutSize(), FrameMargins);

    connect(ui.Button5, &QPushButton::clicked, this, &TForm2::Button5Click);
    connect(ui.Button6, &QPushButton::clicked, this, &TForm2::Button6Click);
    connect(ui.Button7, &QPushButton::clicked, this, &TForm2::Button7Click);
    connect(ui.Button8, &QPushButton::clicked, this, &TForm2::Button8Click);
    connect(Player_, &TSoundPlayer::ColumnChanged, this, &TForm2::SoundColumnChange);
    connect(Player_, &TSoundPlayer::Failed, this, &TForm2::ShowMessage);
    connect(Player_, &TSoundPlayer::Finished, this, &TForm2::SoundFinished);
    // The player reads the tape as it plays: an edit ends the sound before it changes the columns.
    connect(Model_, &TTapeModel::Invalidated, Player_, &TSoundPlayer::Stop);
    connect(Model_, &TTapeModel::Changed, Player_, &TSoundPlayer::Stop);
    if (owner != nullptr) {
        owner->window()->installEventFilter(this);
    }
}

TForm2::~TForm2() {
    // The window's own destruction moves the focus; the controls are gone by then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    // Closes with the window it belongs to.
    if (event->type() == QEvent::Close && parentWidget() != nullptr &&
        watched == parentWidget()->window()) {
        close();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    CursorMoved_ = true; // the tape opens at the column where Memo1's cursor stands
    Synchronize();
}

void TForm2::hideEvent(QHideEvent* event) {
    Player_->Stop();
    QWidget::hideEvent(event);
}

void TForm2::OrderClick() {
    Ui_->PaintBox3->SetOrder(Order_.checkedId() == 1 ? TCodeTableView::Order::Letters
                                                     : TCodeTableView::Order::Groups);
}

void TForm2::CheckBox1Click(bool checked) {
    Model_->SetShiftRead(checked);
}

void TForm2::Memo1CursorChange() {
    if (Selecting_) {
        return;
    }
    // Typing moves the cursor with every key; the columns are brought up to date once the
    // keys have been handled.
    CursorMoved_ = true;
    if (isVisible()) {
        SyncTimer_.start();
    }
}

void TForm2::Synchronize() {
    Model_->Flush();
    if (PatternChanged_ && Ui_->CheckBox2->isChecked() &&
        Vernam_->Source() == TVernamTape::KeySource::Pattern) {
        PatternChanged_ = false;
        Vernam_->SetPattern(Memo3_.Text());
    }
    if (CursorMoved_) {
        CursorMoved_ = false;
        const int start = Memo1_.SelectionStart();
        const int end = Memo1_.SelectionEnd();
        int first = Model_->ColumnAt(start);
        int last = first;
        if (end > start && first >= 0) {
            // A selection that begins behind a column's last bit begins with the next column.
            if (first + 1 < Model_->ColumnCount() && Model_->End(first) <= start) {
                ++first;
            }
            last = std::max(first, Model_->ColumnAt(end - 1));
        }
        // The current column is the one at Memo1's cursor: the first at the selection's start.
        const bool cursorFirst = end > start && Memo1_.Position() == start;
        Ui_->PaintBox1->SetSelection(cursorFirst ? last : first, cursorFirst ? first : last);
    }
    ShowSelected();
}

void TForm2::ModelChanged() {
    ShowSelected();
}

void TForm2::ShowSelected() {
    Ui::Form2& ui = *Ui_;
    emit CurrentColumnChanged(ui.PaintBox1->CurrentColumn());
    if (ui.CheckBox2->isChecked()) {
        ui.PaintBox4->SelectionMoved();
        ui.PaintBox5->SelectionMoved();
    }
    const int sent = ui.PaintBox1->SentColumn();
    // While a tape plays, the signal shows the column being heard.
    const int column = sent >= 0 ? sent : ui.PaintBox1->CurrentColumn();
    const int count = Model_->ColumnCount();
    if (column < 0) {
        ui.PaintBox2->SetColumn(-1, 0, 0);
        ui.PaintBox2->SetCharacter(QString());
        ui.PaintBox3->SetMarked(-1);
        ui.Label1->setText(NoBitsText());
        return;
    }
    ui.PaintBox2->SetColumn(column, Model_->Value(column), Model_->Length(column));
    ui.PaintBox2->SetCharacter(ui.PaintBox1->SpokenCharacterOf(column));
    // Every complete column has its row, whatever it reads as.
    ui.PaintBox3->SetMarked(
        Model_->Length(column) == TTapeModel::Tracks ? static_cast<int>(Model_->Value(column)) : -1,
        Model_->Case(column));
    const int first = ui.PaintBox1->SelectionFirst();
    const int last = ui.PaintBox1->SelectionLast();
    if (sent >= 0) {
        ui.Label1->setText(QStringLiteral("Anhören: Spalte %1 von %2").arg(sent + 1).arg(count));
    } else if (first != last) {
        ui.Label1->setText(QStringLiteral("Spalten %1 bis %2 von %3 ausgewählt")
                               .arg(first + 1)
                               .arg(last + 1)
                               .arg(count));
    } else {
        QString text = ui.PaintBox1->ColumnText(column);
        const qsizetype colon = text.indexOf(u':');
        text.insert(colon, QStringLiteral(" von %1").arg(count));
        ui.Label1->setText(text);
    }
}

void TForm2::PaintBox1SelectionChanged(int first, int last) {
    if (first < 0) {
        return;
    }
    // The group of five, or the groups, selected in Memo1 and scrolled into view there, its
    // cursor at the tape's current column.
    Selecting_ = true;
    if (first != last && Ui_->PaintBox1->CurrentColumn() == first) {
        Memo1_.SetSelection(Model_->End(last), Model_->Start(first));
    } else {
        Memo1_.SetSelection(Model_->Start(first), Model_->End(last));
    }
    Memo1_.ensureCursorVisible();
    Selecting_ = false;
    ShowSelected();
}

void TForm2::PaintBox1Punch(int column, int track) {
    const int position = column < 0 ? -1 : Model_->BitPosition(column, track);
    if (position < 0 || Memo1_.isReadOnly()) {
        QApplication::beep(); // an incomplete column has no bit on that track
        return;
    }
    TTapeView& tape = *Ui_->PaintBox1;
    const int current = tape.CurrentColumn();
    const int anchor =
        current == tape.SelectionFirst() ? tape.SelectionLast() : tape.SelectionFirst();
    const bool punched = Memo1_.TextView()[position] == u'1';
    // One character replaced, as one step that Ctrl+Z in Memo1 undoes. The edit moves Memo1's
    // cursor; the tape keeps its columns and its track, and Memo1 gets their selection back.
    Selecting_ = true;
    Memo1_.Replace(position, position + 1, punched ? QStringLiteral("0") : QStringLiteral("1"),
                   TMemoUndo::Kind::Separate);
    Selecting_ = false;
    Model_->Flush();
    tape.SetSelection(anchor, current);
    PaintBox1SelectionChanged(tape.SelectionFirst(), tape.SelectionLast());
}

QSize TForm2::LayoutSize() const {
    QLayout* content = Ui_->Panel2->layout();
    content->activate();
    // As wide as the layout, too, so that no scroll bar across takes room from it; never smaller
    // than the user has made the window.
    return content->totalSizeHint().expandedTo(content->totalMinimumSize()).expandedTo(size());
}

void TForm2::CheckBox2Click() {
    Ui::Form2& ui = *Ui_;
    const bool on = ui.CheckBox2->isChecked();
    // The window grows by the strips and gives the room back when they go, unless the user has
    // made it as large as it is now.
    const int before = height();
    ui.GroupBox4->setVisible(on);
    ui.Button4->setVisible(on);
    ui.Panel1->setVisible(on);
    if (on) {
        Synchronize();
        Placement_->Fit(LayoutSize());
        VernamHeight_ = height() - before;
    } else {
        layout()->activate();
        if (VernamHeight_ > 0 && !isMaximized() && !isFullScreen()) {
            resize(width(), std::max(minimumSizeHint().height(), height() - VernamHeight_));
        }
        VernamHeight_ = 0;
    }
    ShowVernam();
}

void TForm2::KeySourceClick() {
    Ui::Form2& ui = *Ui_;
    const auto source = static_cast<TVernamTape::KeySource>(KeySource_.checkedId());
    ui.Edit1->setEnabled(source == TVernamTape::KeySource::Text);
    ui.Button3->setEnabled(source == TVernamTape::KeySource::Random);
    Vernam_->SetSource(source);
    Synchronize();
    if (source == TVernamTape::KeySource::Text && ui.RadioButton5->hasFocus()) {
        ui.Edit1->setFocus(Qt::TabFocusReason);
    }
}

int TForm2::CurrentColumn() const {
    return Ui_->PaintBox1->CurrentColumn();
}

void TForm2::ShowLorenzKey() {
    Ui::Form2& ui = *Ui_;
    if (!ui.CheckBox2->isChecked()) {
        ui.CheckBox2->setChecked(true);
    }
    if (!ui.RadioButton6->isChecked()) {
        ui.RadioButton6->setChecked(true);
        KeySourceClick();
    }
}

void TForm2::Button9Click() {
    emit LorenzRequested();
}

void TForm2::Edit1Change() {
    Vernam_->SetKeyText(Ui_->Edit1->text());
}

void TForm2::Memo3Change() {
    // Read once the keys have been handled and only while the pattern is the key shown.
    PatternChanged_ = true;
    if (isVisible() && Ui_->CheckBox2->isChecked() &&
        Vernam_->Source() == TVernamTape::KeySource::Pattern) {
        SyncTimer_.start();
    }
}

void TForm2::Button3Click() {
    Vernam_->NewRandomKey();
}

void TForm2::Button4Click() {
    Synchronize();
    if (Vernam_->ColumnCount() == 0) {
        ShowMessage(NoBitsText());
        return;
    }
    const int missing = Vernam_->ColumnsWithoutKey();
    if (missing > 0) {
        // Half a cipher would pass for the whole one.
        ShowMessage(
            QStringLiteral("%1.\nDie Chiffre wurde nicht kopiert.").arg(Vernam_->CheckText()));
        return;
    }
    const WaitCursor wait;
    QGuiApplication::clipboard()->setText(Vernam_->CipherGroups());
}

void TForm2::StripColumnClick(int column, bool extend) {
    TTapeView* tape = Ui_->PaintBox1;
    const int anchor = tape->CurrentColumn() == tape->SelectionFirst() ? tape->SelectionLast()
                                                                       : tape->SelectionFirst();
    tape->SetSelection(extend ? anchor : column, column);
    PaintBox1SelectionChanged(tape->SelectionFirst(), tape->SelectionLast());
}

void TForm2::ShowVernam() {
    Ui::Form2& ui = *Ui_;
    if (!ui.CheckBox2->isChecked()) {
        ui.GroupBox4->hide();
        ui.Button4->hide();
        ui.Panel1->hide();
        return;
    }
    ui.Label3->setText(Vernam_->CheckText());
    ui.PaintBox4->update();
    ui.PaintBox5->update();
}

TForm2::Range TForm2::PlayRange() const {
    const int count = Model_->ColumnCount();
    const int first = Ui_->PaintBox1->SelectionFirst();
    const int last = Ui_->PaintBox1->SelectionLast();
    if (count == 0 || first < 0) {
        return {0, 0};
    }
    return {first, last > first ? last - first + 1 : count - first};
}

void TForm2::Button5Click() {
    Model_->Flush();
    const Range range = PlayRange();
    if (!CheckRange(range)) {
        return;
    }
    SoundFirst_ = range.First;
    const QString refused =
        Player_->Play(static_cast<std::size_t>(range.Count), [this](std::size_t index) {
            const int column = SoundFirst_ + static_cast<int>(index);
            return TColumn{0, Model_->Value(column), Model_->Length(column), true};
        });
    if (!refused.isEmpty()) {
        ShowMessage(refused);
        return;
    }
    Ui::Form2& ui = *Ui_;
    const bool focused = ui.Button5->hasFocus();
    ui.Button6->setEnabled(true);
    ui.Button5->setEnabled(false);
    if (focused) {
        ui.Button6->setFocus(Qt::OtherFocusReason);
    }
}

void TForm2::Button6Click() {
    Player_->Stop();
}

void TForm2::SoundColumnChange(qint64 column) {
    Ui_->PaintBox1->SetSentColumn(column < 0 ? -1 : SoundFirst_ + static_cast<int>(column));
    ShowSoundColumn();
}

void TForm2::ShowSoundColumn() {
    // An edit stops the sound from inside the document's change, when the columns must not be
    // read yet: they are shown once the edit is done.
    if (Model_->Pending()) {
        SyncTimer_.start();
    } else {
        ShowSelected();
    }
}

void TForm2::SoundFinished() {
    Ui::Form2& ui = *Ui_;
    const bool focused = ui.Button6->hasFocus();
    ui.Button5->setEnabled(true);
    ui.Button6->setEnabled(false);
    if (focused) {
        ui.Button5->setFocus(Qt::OtherFocusReason);
    }
    ui.PaintBox1->SetSentColumn(-1);
    ShowSoundColumn();
}

void TForm2::Button7Click() {
    const QString fileName = AskSaveFileName(this, QStringLiteral("Ton speichern"), SoundFolder_,
                                             QStringLiteral("Lochstreifen.wav"),
                                             {{QStringLiteral("WAV-Ton"), QStringLiteral("wav")}});
    if (!fileName.isEmpty()) {
        SaveSound(fileName);
    }
}

void TForm2::Button8Click() {
    emit ReceiveRequested();
}

bool TForm2::SaveSound(const QString& fileName) {
    Model_->Flush();
    const Range range = OutputRange();
    if (!CheckRange(range)) {
        return false;
    }
    if (!CheckFileColumns(range, QStringLiteral("Eine Tondatei"),
                          QStringLiteral("die zu hören sein sollen"))) {
        return false;
    }
    QString failed;
    {
        const WaitCursor wait;
        failed = SaveWave(
            fileName, static_cast<std::size_t>(range.Count), [this, range](std::size_t index) {
                const int column = range.First + static_cast<int>(index);
                return TColumn{0, Model_->Value(column), Model_->Length(column), true};
            });
    }
    // The box after the wait cursor has gone.
    if (!failed.isEmpty()) {
        ShowMessage(failed);
        return false;
    }
    return true;
}

TForm2::Range TForm2::OutputRange() const {
    const int count = Model_->ColumnCount();
    const int first = Ui_->PaintBox1->SelectionFirst();
    const int last = Ui_->PaintBox1->SelectionLast();
    if (count > 0 && first >= 0 && last > first) {
        return {first, last - first + 1};
    }
    return {0, count};
}

void TForm2::ShowMessage(const QString& text) {
    telquinta::ShowMessage(text, this);
}

bool TForm2::CheckFileColumns(const Range& range, const QString& file, const QString& purpose) {
    if (range.Count <= MaxImageColumns) {
        return true;
    }
    ShowMessage(QStringLiteral("%1 fasst höchstens %2 Spalten, der Lochstreifen hat %3.\n"
                               "Bitte die Spalten auswählen, %4 "
                               "(Umschalt+Klick oder Umschalt+Pfeiltaste).")
                    .arg(file)
                    .arg(MaxImageColumns)
                    .arg(range.Count)
                    .arg(purpose));
    return false;
}

bool TForm2::CheckRange(const Range& range) {
    if (range.Count == 0) {
        ShowMessage(NoBitsText());
        return false;
    }
    return true;
}

void TForm2::Button1Click() {
    const QString fileName = AskSaveFileName(
        this, QStringLiteral("Bild speichern"), PictureFolder_, QStringLiteral("Lochstreifen.png"),
        {{QStringLiteral("PNG-Bild"), QStringLiteral("png")},
         {QStringLiteral("SVG-Grafik"), QStringLiteral("svg")}});
    if (!fileName.isEmpty()) {
        SaveImage(fileName);
    }
}

bool TForm2::SaveImage(const QString& fileName) {
    const Range range = OutputRange();
    if (!CheckRange(range)) {
        return false;
    }
    if (!CheckFileColumns(range, QStringLiteral("Ein Bild"),
                          QStringLiteral("die das Bild zeigen soll"))) {
        return false;
    }
    const bool svg = QFileInfo(fileName).suffix().toLower() == QStringLiteral("svg");
    // SVG is written by the print module, loaded the first time it is needed.
    TPrintOutput* output = svg ? PrintOutput() : nullptr;
    if (svg && output == nullptr) {
        ShowMessage(PrintModuleMissingText(QStringLiteral("Das SVG-Bild")));
        return false;
    }
    const int strips = StripCount(range.Count);
    const QSize size(static_cast<int>(std::ceil(StripWidth(range.Count))),
                     static_cast<int>(std::ceil(2 * PageMargin + strips * StripHeight - StripGap)));
    const TTapeColors colors = TTapeColors::ForPaper();
    const QFont font = PaperFont(this->font());
    const auto paint = [&](QPainter& painter) {
        painter.fillRect(QRect(QPoint(), size), Qt::white);
        PaintStrips(painter, *Model_, range, 0, strips, PageMargin, colors, font);
    };

    WaitCursor wait;
    // The picture goes to a file beside the old one, which it replaces only once it is whole.
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    if (written && svg) {
        written = output->WriteSvg(file, size, QStringLiteral("Lochstreifen"),
                                   QStringLiteral("Telquinta"), paint);
    } else if (written) {
        const qreal scale = range.Count <= FinePictureColumns ? 2 : 1;
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        written = !image.isNull();
        if (written) {
            image.setDevicePixelRatio(scale);
            QPainter painter(&image);
            paint(painter);
            painter.end();
            written = image.save(&file, "PNG");
        }
    }
    written = written && file.error() == QFileDevice::NoError && file.commit();
    wait.End();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        ShowMessage(QStringLiteral("Das Bild konnte nicht gespeichert werden:\n%1\n\n%2")
                        .arg(QDir::toNativeSeparators(fileName), reason));
        return false;
    }
    return true;
}

void TForm2::Button2Click() {
    const Range range = OutputRange();
    if (!CheckRange(range)) {
        return;
    }
    // The print module brings the desktop's print dialog, loaded the first time it is needed.
    TPrintOutput* output = PrintOutput();
    if (output == nullptr) {
        ShowMessage(PrintModuleMissingText(QStringLiteral("Der Druck")));
        return;
    }
    bool reported = false;
    const TPrintResult result = output->Print(
        this, QStringLiteral("Lochstreifen drucken"), QStringLiteral("Lochstreifen - Telquinta"),
        [this, &reported](QPagedPaintDevice& printer, int fromPage, int toPage) {
            reported = !Print(printer, fromPage, toPage);
            return !reported;
        });
    // A printer that fails after the pages were painted is reported here, once.
    if (result == TPrintResult::Failed && !reported) {
        ShowMessage(PrintFailedText());
    }
}

bool TForm2::Print(QPagedPaintDevice& printer, int fromPage, int toPage) {
    const Range range = OutputRange();
    if (!CheckRange(range)) {
        return false;
    }
    WaitCursor wait;
    QPainter painter;
    bool printed = painter.begin(&printer);
    if (printed) {
        const QRectF page = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
        const qreal width = StripWidth(range.Count);
        const qreal scale = page.width() / width;
        const int perPage = std::max(
            1, static_cast<int>((page.height() / scale - HeadingHeight + StripGap) / StripHeight));
        const int strips = StripCount(range.Count);
        const int pages = (strips + perPage - 1) / perPage;
        // The pages the dialog asked for, all by default.
        const int first = fromPage > 0 ? std::min(fromPage, pages) : 1;
        const int last = toPage > 0 ? std::min(toPage, pages) : pages;
        const TTapeColors colors = TTapeColors::ForPaper();
        const QFont font = PaperFont(this->font());
        painter.scale(scale, scale);
        for (int p = first; p <= last && printed; ++p) {
            if (p > first && !printer.newPage()) {
                printed = false;
                break;
            }
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(PageMargin, 0, width - 2 * PageMargin, HeadingHeight),
                             Qt::AlignLeft | Qt::AlignTop,
                             QStringLiteral("Lochstreifen - Telquinta, Spalten %1 bis %2, Seite %3 "
                                            "von %4")
                                 .arg(range.First + 1)
                                 .arg(range.First + range.Count)
                                 .arg(p)
                                 .arg(pages));
            PaintStrips(painter, *Model_, range, (p - 1) * perPage, std::min(strips, p * perPage),
                        HeadingHeight, colors, font);
        }
        printed = painter.end() && printed;
    }
    wait.End();
    if (!printed) {
        ShowMessage(PrintFailedText());
        return false;
    }
    return true;
}

} // namespace telquinta
