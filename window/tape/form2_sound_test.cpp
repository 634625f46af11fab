// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the tape window's sound with the real main window: the columns "Anhören" plays, the
// box without a sound server, the WAV file saved and read back by minimodem, its errors, and,
// against a real server (scripts/pulse-test.sh), the column being heard marked as it plays and
// "Anhalten" stopping at once.
#include "main/form1.h"
#include "memo/memo_view.h"
#include "sound/sound_player.h"
#include "tape/form2.h"
#include "tape/signal_view.h"
#include "tape/tape_model.h"
#include "tape/tape_view.h"
#include "testing/minimodem.h"
#include "testing/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using telquinta::TForm2;
using telquinta::TTapeView;
using telquinta::testing::Click;
using telquinta::testing::MinimodemDecode;

// Each test gets a fresh main window from the fixture in init and has it closed in cleanup, so no
// box, selection or sound carries over from one test to the next.
class Form2SoundTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first init, so the fixture is set up a single time for every test in
    // the class.
    void initTestCase() { telquinta::testing::FormFixture::SetUp(); }
    void init();
    void cleanup() { Fixture_.Close(); }

    void PlayRange_data();
    void PlayRange();
    void NoOutput();
    void SavesTheWave_data();
    void SavesTheWave();
    void SaveThroughDialog();
    void SaveErrors();
    // Against a real sound server only.
    void MarksTheColumnHeard();
    void StopsAtOnce();

private:
    // Found by object name under the tape window; findChild gives nullptr if the name is not
    // there.
    TTapeView* Tape() const { return Form2_->findChild<TTapeView*>("PaintBox1"); }
    QPushButton* Button(int n) const {
        return telquinta::testing::FindControl<QPushButton>(*Form2_,
                                                            QStringLiteral("Button%1").arg(n));
    }
    // The tape is read back right after this, so processEvents first lets the queued updates run
    // and the tape show the new text before the test goes on.
    void SetMemo1(const QString& text) {
        Fixture_.Memo(1)->SetText(text);
        QCoreApplication::processEvents();
    }

    telquinta::testing::FormFixture Fixture_;
    TForm2* Form2_ = nullptr;
};

// Button4 is the main window's "Lochstreifen …" button. The tape window is then looked up by its
// object name as a child of the main window, and the test waits for it to be exposed so later
// clicks land on a shown window.
void Form2SoundTest::init() {
    Fixture_.Open();
    Click(Fixture_.Find<QPushButton>("Button4"));
    Form2_ = Fixture_.Form()->findChild<TForm2*>("Form2");
    QVERIFY(Form2_ != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(Form2_));
}

// Ten columns, so one selected column i plays 10 - i columns: 6 gives 4 and 9 gives 1. Column 0
// gives the whole tape (10), and the range 2..4 gives its own 3 columns.
void Form2SoundTest::PlayRange_data() {
    QTest::addColumn<int>("first"); // selected on the tape
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("count");
    // 10 columns.
    QTest::newRow("first column: the whole tape") << 0 << 0 << 0 << 10;
    QTest::newRow("one column: from it to the end") << 6 << 6 << 6 << 4;
    QTest::newRow("the last column") << 9 << 9 << 9 << 1;
    QTest::newRow("columns selected") << 2 << 4 << 2 << 3;
}

void Form2SoundTest::PlayRange() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, from);
    QFETCH(int, count);
    // "11000 10011 " five times is ten groups, so ten columns.
    SetMemo1(QStringLiteral("11000 10011 ").repeated(5));
    Tape()->SetSelection(first, last);
    QCOMPARE(Form2_->PlayRange().First, from);
    QCOMPARE(Form2_->PlayRange().Count, count);
}

// Runs only where no sound server answers; QVERIFY2 fails otherwise. "Anhören" must then bring
// exactly one "Achtung" box and leave both buttons as they were, with no column marked as sent.
void Form2SoundTest::NoOutput() {
    QVERIFY2(!telquinta::TSoundPlayer::OutputAvailable(), "a sound server answered");
    SetMemo1(QStringLiteral("00101 11000 01001"));
    QCOMPARE(Button(5)->text(), QStringLiteral("&Anhören"));
    QCOMPARE(Button(6)->text(), QStringLiteral("Anhalt&en"));
    QVERIFY(!Button(6)->isEnabled());
    Click(Button(5));
    // QTRY polls the event loop until the box is recorded, because it may come after the click has
    // returned.
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 1);
    QCOMPARE(Fixture_.Boxes().Seen()[0].Caption, QStringLiteral("Achtung"));
    QCOMPARE(Fixture_.Boxes().Seen()[0].Text, telquinta::TSoundPlayer::NoOutputText());
    // Nothing else happens.
    QVERIFY(Button(5)->isEnabled());
    QVERIFY(!Button(6)->isEnabled());
    QCOMPARE(Tape()->SentColumn(), -1);
    // Nothing on the tape: said so first.
    SetMemo1(QString());
    // On an empty tape the empty check comes before the output check, so only one more box
    // appears: the no-bits one, not the no-output one.
    Click(Button(5));
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 2);
    QCOMPARE(Fixture_.Boxes().Seen()[1].Text,
             QStringLiteral("Die Ergebnisanzeige enthält keine Bits."));
}

// Each row gives a tape text, the columns to select, and the groups minimodem must hear from the
// saved file, in order.
void Form2SoundTest::SavesTheWave_data() {
    QTest::addColumn<QString>("tape");
    QTest::addColumn<int>("first"); // -1: one column selected, the whole tape saved
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("heard");

    QTest::newRow("whole tape") << "00101 11000 01001 01001 00011" << -1 << -1
                                << "00101 11000 01001 01001 00011";
    QTest::newRow("selected columns") << "00101 11000 01001 01001 00011" << 1 << 2 << "11000 01001";
    // "101" is only three bits; it is heard as 10100, with its two missing tracks unpunched.
    QTest::newRow("incomplete last column, sent without current")
        << "00101 101" << -1 << -1 << "00101 10100";
}

// The file must be written without any box, start like a WAV file, and decode to the expected
// groups.
void Form2SoundTest::SavesTheWave() {
    QFETCH(QString, tape);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, heard);
    SetMemo1(tape);
    if (first >= 0) {
        Tape()->SetSelection(first, last);
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tape.wav"));
    QVERIFY(Form2_->SaveSound(file));
    QVERIFY(Fixture_.Boxes().Seen().isEmpty());
    QFile wave(file);
    QVERIFY(wave.open(QIODevice::ReadOnly));
    // RIFF/WAVE layout: "RIFF" in bytes 0..3 and "WAVE" in bytes 8..11 of the 44-byte header.
    const QByteArray header = wave.read(44);
    QVERIFY(header.startsWith("RIFF") && header.mid(8, 4) == "WAVE");
    // MinimodemDecode gives one group per line, so "11000 01001" becomes "11000\n01001\n".
    QCOMPARE(MinimodemDecode(file), heard.split(u' ').join(u'\n') + u'\n');
}

// The music folder is created so the dialog has it to open in. The timer answers the dialog 100 ms
// after the click, because the click returns only once the dialog has closed.
void Form2SoundTest::SaveThroughDialog() {
    SetMemo1(QStringLiteral("11000 10011"));
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    QVERIFY(QDir().mkpath(music));
    QTemporaryDir dir;
    QString opened;
    QTimer::singleShot(100, [&dir, &opened] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        opened = dialog->directory().absolutePath();
        dialog->setDirectory(dir.path());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        // Typed without a suffix; the file is expected to appear as "gewählt.wav".
        name->setText(QStringLiteral("gewählt"));
        static_cast<QDialog*>(dialog)->accept();
    });
    Click(Button(7));
    // The dialog opens in the user's music folder; the suffix is added.
    QCOMPARE(opened, QDir(music).absolutePath());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("gewählt.wav"))));
    QCOMPARE(MinimodemDecode(dir.filePath(QStringLiteral("gewählt.wav"))),
             QStringLiteral("11000\n10011\n"));
}

// Four failures in a row, each leaving one box, checked afterwards in order: no bits, a missing
// folder, too many columns, and a folder that cannot be written.
void Form2SoundTest::SaveErrors() {
    QTemporaryDir dir;
    SetMemo1(QStringLiteral("keine Bits"));
    QVERIFY(!Form2_->SaveSound(dir.filePath(QStringLiteral("empty.wav"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("empty.wav"))));
    SetMemo1(QStringLiteral("11000 10011"));
    QVERIFY(!Form2_->SaveSound(dir.filePath(QStringLiteral("missing/tape.wav"))));
    // More columns than a picture holds.
    SetMemo1(QStringLiteral("10011").repeated(TForm2::MaxImageColumns + 1));
    // "10011" repeated 6001 times, without spaces, is 30005 bits, which is 6001 five-bit columns:
    // one more than a file may hold.
    QVERIFY(!Form2_->SaveSound(dir.filePath(QStringLiteral("long.wav"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("long.wav"))));
    // A file that cannot be replaced keeps what it held.
    SetMemo1(QStringLiteral("11000 10011"));
    const QString kept = dir.filePath(QStringLiteral("kept.wav"));
    {
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // Without write permission on the folder, no new file can be made there to replace kept.wav.
    // Permissions are given back right after, so QTemporaryDir can still remove the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool refused = !Form2_->SaveSound(kept);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QList<telquinta::testing::SeenBox>& boxes = Fixture_.Boxes().Seen();
    // As root the permissions do not stop the save, so no fourth box appears and the file's
    // contents are not checked.
    QCOMPARE(boxes.size(), refused ? 4 : 3); // as root the folder stays writable
    if (refused) {
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old"));
    }
    QCOMPARE(boxes[0].Text, QStringLiteral("Die Ergebnisanzeige enthält keine Bits."));
    QVERIFY(boxes[1].Text.startsWith(QStringLiteral("Der Ton konnte nicht gespeichert werden:")));
    QVERIFY(boxes[2].Text.startsWith(QStringLiteral("Eine Tondatei fasst höchstens 6000 Spalten")));
    // Every box carries the caption "Achtung" and none was shown while a wait cursor was set.
    for (const auto& box : boxes) {
        QCOMPARE(box.Caption, QStringLiteral("Achtung"));
        QVERIFY(!box.UnderWaitCursor);
    }
}

// Needs a running sound server. Selecting column 2 of five plays columns 2, 3 and 4, about 200 + 3
// × 150 = 650 ms in all.
void Form2SoundTest::MarksTheColumnHeard() {
    QVERIFY2(telquinta::TSoundPlayer::OutputAvailable(),
             "no output device: run under scripts/pulse-test.sh");
    SetMemo1(QStringLiteral("00101 11000 01001 01001 00011"));
    Tape()->SetSelection(2, 2); // from column 3 to the end
    auto* signal = Form2_->findChild<telquinta::TSignalView*>("PaintBox2");
    QList<int> marked;
    // Polls every 5 ms and records each new sent column only once, checking each time that the
    // signal view shows the same column as the tape marks.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const int sent = Tape()->SentColumn();
        if (sent >= 0 && (marked.isEmpty() || marked.back() != sent)) {
            marked.append(sent);
            // The signal view shows the column being heard.
            QCOMPARE(signal->Column(), sent);
        }
    });
    watch.start();
    // While the sound plays, "Anhören" is disabled and "Anhalten" enabled.
    Click(Button(5));
    QVERIFY(Fixture_.Boxes().Seen().isEmpty());
    QVERIFY(!Button(5)->isEnabled());
    QVERIFY(Button(6)->isEnabled());
    // 200 ms, then 150 ms a column.
    QTRY_VERIFY_WITH_TIMEOUT(Button(5)->isEnabled(), 10000);
    // The buttons swap back when the sound ends; the 10 s timeout leaves ample room over the 650
    // ms.
    watch.stop();
    QCOMPARE(marked, (QList<int>{2, 3, 4}));
    QCOMPARE(Tape()->SentColumn(), -1);
    QVERIFY(!Button(6)->isEnabled());
    // The user's selection stays where it was.
    QCOMPARE(Tape()->SelectionFirst(), 2);
}

// 1000 columns take about 200 + 1000 × 150 ms, some two and a half minutes, so the sound cannot
// end by itself while this runs.
void Form2SoundTest::StopsAtOnce() {
    QVERIFY2(telquinta::TSoundPlayer::OutputAvailable(),
             "no output device: run under scripts/pulse-test.sh");
    SetMemo1(QStringLiteral("00101 ").repeated(1000));
    Click(Button(5));
    // Waits until the first column is being heard, so "Anhalten" stops a sound that has really
    // started.
    QTRY_VERIFY_WITH_TIMEOUT(Tape()->SentColumn() >= 0, 5000);
    Click(Button(6));
    // Checked without waiting: the mark must be gone as soon as the click returns.
    QCOMPARE(Tape()->SentColumn(), -1);
    QVERIFY(Button(5)->isEnabled());
    QVERIFY(!Button(6)->isEnabled());
    // An edit of the tape while it plays ends the sound as well.
    Click(Button(5));
    QTRY_VERIFY_WITH_TIMEOUT(Tape()->SentColumn() >= 0, 5000);
    // An edit from outside the tape window while the sound plays.
    SetMemo1(QStringLiteral("11000"));
    QTRY_VERIFY(Button(5)->isEnabled());
    QCOMPARE(Tape()->SentColumn(), -1);
}

QTEST_MAIN(Form2SoundTest)
#include "form2_sound_test.moc"
