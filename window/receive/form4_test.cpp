// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the receiving window on the real form, opened from the tape window: sound files of the
// program's own signal and of minimodem's received into the output view, bad files answered,
// a long file cancelled, the output view's limit, keys and screen reader.
#include "engine/tape_sound.h"
#include "memo/memo_view.h"
#include "receive/form4.h"
#include "receive/reception.h"
#include "sound/sound_recorder.h"
#include "tape/form2.h"
#include "testing/test_support.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <random>

using telquinta::TForm4;
using telquinta::TMemo;
using telquinta::testing::Click;
using telquinta::testing::FindControl;
using telquinta::testing::FormFixture;

namespace {

// The values of a text of code groups, "11000 10011" -> {24, 19}.
QList<unsigned> Values(const QString& groups) {
    QList<unsigned> values;
    for (const QString& group : groups.split(u' ', Qt::SkipEmptyParts)) {
        values.append(group.toUInt(nullptr, 2));
    }
    return values;
}

// The program's own line signal of the groups as a WAV file, as "Ton speichern …" writes it.
QByteArray OwnWave(const QString& groups) {
    const QList<unsigned> values = Values(groups);
    const auto bytes = telquinta::BuildWave(
        telquinta::TTapeSound(static_cast<std::size_t>(values.size()), [&](std::size_t index) {
            return telquinta::TColumn{0, values[static_cast<qsizetype>(index)], 5, true};
        }));
    return bytes ? QByteArray(reinterpret_cast<const char*>(bytes->data()),
                              static_cast<qsizetype>(bytes->size()))
                 : QByteArray();
}

// A WAV header (PCM 16 bit) with the fields given, followed by the samples.
QByteArray Wave(int channels, int rate, const std::vector<std::int16_t>& samples) {
    QByteArray bytes;
    const auto put32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i) {
            bytes.append(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    const auto put16 = [&](quint16 v) {
        bytes.append(static_cast<char>(v & 0xFF));
        bytes.append(static_cast<char>(v >> 8));
    };
    const auto data = static_cast<quint32>(samples.size() * 2);
    bytes.append("RIFF");
    put32(36 + data);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(static_cast<quint16>(channels));
    put32(static_cast<quint32>(rate));
    put32(static_cast<quint32>(rate * std::max(channels, 1) * 2));
    put16(static_cast<quint16>(std::max(channels, 1) * 2));
    put16(16);
    bytes.append("data");
    put32(data);
    for (const std::int16_t sample : samples) {
        put16(static_cast<quint16>(sample));
    }
    return bytes;
}

// Seconds of white noise, seeded.
std::vector<std::int16_t> Noise(int seconds) {
    std::mt19937 random(7);
    std::normal_distribution<double> gauss(0, 4000);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(8000 * seconds));
    for (std::int16_t& sample : samples) {
        sample = static_cast<std::int16_t>(std::clamp(gauss(random), -32000.0, 32000.0));
    }
    return samples;
}

// Every group once, and both cases with their shifts: "RY 1234 -?" and the rest.
const QString AllGroups = QStringLiteral(
    "00000 00001 00010 00011 00100 00101 00110 00111 01000 01001 01010 01011 01100 01101 01110 "
    "01111 10000 10001 10010 10011 10100 10101 10110 10111 11000 11001 11010 11011 11100 11101 "
    "11110 11111 ");
const QString HalloGroups = QStringLiteral("00101 11000 01001 01001 00011 00100 11011 10111 10011 "
                                           "00001 01010 11111 00100 11000 ");

} // namespace

class Form4Test : public QObject, public FormFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        SetUp();
        QVERIFY(Dir_.isValid());
        // Before Qt Multimedia first lists the devices, which it does once.
        LineModule_ = PlugLine();
    }
    void init() { Open(); }
    void cleanup() { Close(); }

    void opensBelongingToTheMainWindow();
    void receivesAFile_data();
    void receivesAFile();
    void automaticFindsTheTones();
    void badFiles_data();
    void badFiles();
    void cancelsALongFile();
    void stopsAtTheOutputViewsLimit();
    void settingsByKeys();
    void tellsTheScreenReader();
    void noInputDevice();
    void recordsTheServersMonitor();
    void reportsADeviceThatGoesAway();

private:
    TForm4* OpenForm4() {
        Click(Button(4));
        auto* tape = Form()->findChild<telquinta::TForm2*>();
        if (tape == nullptr) {
            return nullptr;
        }
        Click(FindControl<QPushButton>(*tape, "Button8"));
        auto* form4 = Form()->findChild<TForm4*>();
        if (form4 != nullptr) {
            [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(form4);
        }
        return form4;
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = Dir_.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
        }
        return path;
    }
    // Receives the file in the window as the user does: its name typed, "Empfangen" clicked;
    // returns once the reception has ended.
    static bool Receive(TForm4* form4, const QString& path) {
        FindControl<QRadioButton>(*form4, "RadioButton1")->click();
        auto* edit = FindControl<QLineEdit>(*form4, "Edit1");
        edit->clear();
        QTest::keyClicks(edit, path);
        Click(FindControl<QPushButton>(*form4, "Button2"));
        return QTest::qWaitFor([form4] { return !form4->Receiving(); }, 60000);
    }
    // Runs pactl against the private server; its output.
    static QString Pactl(const QStringList& arguments) {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), arguments);
        pactl.waitForFinished(10000);
        return pactl.exitCode() == 0
                   ? QString::fromLocal8Bit(pactl.readAllStandardOutput()).trimmed()
                   : QString();
    }
    // An input device on the private server that hears what its null sink plays: Qt lists no
    // monitor as an input, so the monitor is made a source of its own, as a line-in would be.
    // Its module's number; nothing where no server is reached.
    static QString PlugLine() {
        return Pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                      QStringLiteral("master=null.monitor"), QStringLiteral("source_name=line"),
                      QStringLiteral("source_properties=device.description=Leitung")});
    }
    // Chooses that device in the window, as the user does.
    static bool ChooseLine(TForm4* form4) {
        FindControl<QRadioButton>(*form4, "RadioButton2")->click();
        auto* devices = FindControl<QComboBox>(*form4, "ComboBox1");
        devices->setCurrentIndex(devices->findData(QByteArrayLiteral("line")));
        return devices->currentData().toByteArray() == QByteArrayLiteral("line");
    }
    static QString Status(TForm4* form4) { return FindControl<QLabel>(*form4, "Label12")->text(); }
    static QString Printed(TForm4* form4) { return FindControl<TMemo>(*form4, "Memo1")->Text(); }

    QTemporaryDir Dir_;
    QString LineModule_;
};

void Form4Test::opensBelongingToTheMainWindow() {
    TForm4* form4 = OpenForm4();
    QVERIFY(form4 != nullptr);
    QCOMPARE(form4->windowTitle(), QStringLiteral("Empfang - Telquinta"));
    QCOMPARE(form4->parentWidget(), Form());
    QVERIFY(form4->isWindow());
    QVERIFY(!form4->isModal());
    // Its settings stay while the program runs: closed and opened again, the same window.
    FindControl<QComboBox>(*form4, "ComboBox2")->setCurrentIndex(2);
    form4->close();
    QVERIFY(!form4->isVisible());
    QCOMPARE(OpenForm4(), form4);
    QCOMPARE(FindControl<QComboBox>(*form4, "ComboBox2")->currentIndex(), 2);
    QCOMPARE(form4->Settings().Baud, 75.0);
    // And it closes with the main window.
    Form()->close();
    QVERIFY(!form4->isVisible());
}

void Form4Test::receivesAFile_data() {
    // "own" groups, or "minimodem" with a text ("minimodem reversed": its tones swapped, the
    // window's polarity reversed)
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("sent"); // the groups, or the text minimodem sends
    QTest::addColumn<int>("baud");     // the index in ComboBox2: 45.45, 50, 75, 100
    QTest::addColumn<int>("shift");    // the index in ComboBox3: 170, 425, 450, 850
    QTest::addColumn<int>("stop");     // the index in ComboBox4: 1, 1.5, 2
    QTest::addColumn<int>("centre");   // Hz, typed into Edit2
    QTest::addColumn<bool>("unshift"); // "Umschaltung nach Zwischenraum"
    QTest::addColumn<QString>("printed");

    QTest::newRow("every group, own signal")
        << "own" << AllGroups << 1 << 0 << 1 << 1360 << true << QString();
    QTest::newRow("own signal, then silence") << "silence" << HalloGroups << 1 << 0 << 1 << 1360
                                              << true << QStringLiteral("HALLO /?54 A");
    QTest::newRow("both cases, own signal")
        << "own" << HalloGroups << 1 << 0 << 1 << 1360 << true << QStringLiteral("HALLO /?54 A");
    // Figures, a space, Q: the space returns to letters only where the setting says so.
    QTest::newRow("unshift on space") << "own" << QStringLiteral("11011 11101 00100 11101 ") << 1
                                      << 0 << 1 << 1360 << true << QStringLiteral("1 Q");
    QTest::newRow("no unshift on space") << "own" << QStringLiteral("11011 11101 00100 11101 ") << 1
                                         << 0 << 1 << 1360 << false << QStringLiteral("1 1");
    QTest::newRow("minimodem 50 baud")
        << "minimodem" << QStringLiteral("HALLO FERNSCHREIBER 1234") << 1 << 0 << 1 << 1360 << true
        << QStringLiteral("HALLO FERNSCHREIBER 1234");
    QTest::newRow("minimodem reversed polarity")
        << "minimodem reversed" << QStringLiteral("VERTAUSCHT 42") << 1 << 0 << 1 << 1360 << true
        << QStringLiteral("VERTAUSCHT 42");
    QTest::newRow("minimodem 45.45 baud 450 Hz stop 2")
        << "minimodem" << QStringLiteral("WETTER DEUTSCHLAND 17 GRAD") << 0 << 2 << 2 << 1500
        << true << QStringLiteral("WETTER DEUTSCHLAND 17 GRAD");
    QTest::newRow("minimodem 100 baud 850 Hz stop 1")
        << "minimodem" << QStringLiteral("RYRYRY SCHNELL") << 3 << 3 << 0 << 1700 << true
        << QStringLiteral("RYRYRY SCHNELL");
}

void Form4Test::receivesAFile() {
    QFETCH(QString, source);
    QFETCH(QString, sent);
    QFETCH(int, baud);
    QFETCH(int, shift);
    QFETCH(int, stop);
    QFETCH(int, centre);
    QFETCH(bool, unshift);
    QFETCH(QString, printed);
    QString path;
    if (source == QStringLiteral("own")) {
        path = Write(QStringLiteral("own.wav"), OwnWave(sent));
    } else if (source == QStringLiteral("silence")) {
        // The line falls silent after the signal, as a recording goes on after a message.
        QByteArray wave = OwnWave(sent);
        wave.append(QByteArray(2 * 8000 * 2, '\0'));
        const auto put32 = [&wave](int at, quint32 v) {
            for (int i = 0; i < 4; ++i) {
                wave[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
            }
        };
        put32(4, static_cast<quint32>(wave.size() - 8));
        put32(40, static_cast<quint32>(wave.size() - 44));
        path = Write(QStringLiteral("silence.wav"), wave);
    } else {
        if (QStandardPaths::findExecutable(QStringLiteral("minimodem")).isEmpty()) {
            QSKIP("minimodem is not installed");
        }
        static constexpr double Bauds[] = {45.45, 50, 75, 100};
        static constexpr int ShiftHz[] = {170, 425, 450, 850};
        static constexpr const char* Stops[] = {"1", "1.5", "2"};
        path = Dir_.filePath(QStringLiteral("minimodem.wav"));
        const int sign = source == QStringLiteral("minimodem reversed") ? -1 : 1;
        QProcess minimodem;
        minimodem.start(QStringLiteral("minimodem"),
                        {QStringLiteral("--tx"), QStringLiteral("-5"), QString::number(Bauds[baud]),
                         QStringLiteral("--stopbits"), QString::fromLatin1(Stops[stop]),
                         QStringLiteral("-M"), QString::number(centre + sign * ShiftHz[shift] / 2),
                         QStringLiteral("-S"), QString::number(centre - sign * ShiftHz[shift] / 2),
                         QStringLiteral("-f"), path});
        QVERIFY(minimodem.waitForStarted());
        minimodem.write((sent + u'\n').toLatin1());
        minimodem.closeWriteChannel();
        QVERIFY(minimodem.waitForFinished(30000));
        QCOMPARE(minimodem.exitCode(), 0);
    }
    TForm4* form4 = OpenForm4();
    QVERIFY(form4 != nullptr);
    FindControl<QComboBox>(*form4, "ComboBox2")->setCurrentIndex(baud);
    FindControl<QComboBox>(*form4, "ComboBox3")->setCurrentIndex(shift);
    FindControl<QComboBox>(*form4, "ComboBox4")->setCurrentIndex(stop);
    FindControl<QCheckBox>(*form4, "CheckBox2")->setChecked(unshift);
    FindControl<QCheckBox>(*form4, "CheckBox1")
        ->setChecked(source == QStringLiteral("minimodem reversed"));
    auto* edit2 = FindControl<QLineEdit>(*form4, "Edit2");
    edit2->selectAll();
    QTest::keyClicks(edit2, QString::number(centre));
    QTest::keyClick(edit2, Qt::Key_Return);
    // What the output view held stays before what is received.
    TMemo* memo1 = Memo(1);
    memo1->SetText(QStringLiteral("10000"));
    QVERIFY(Receive(form4, path));
    QVERIFY(Boxes().Seen().isEmpty());
    QCOMPARE(FindControl<QProgressBar>(*form4, "ProgressBar1")->value(), 1000);
    if (!source.startsWith(QStringLiteral("minimodem"))) {
        QCOMPARE(memo1->Text(), QStringLiteral("10000 ") + sent);
    } else {
        QVERIFY2(memo1->Text().startsWith(QStringLiteral("10000 ")), qPrintable(memo1->Text()));
    }
    if (!printed.isEmpty()) {
        QCOMPARE(Printed(form4).trimmed(), printed);
    }
    QVERIFY2(FindControl<QLabel>(*form4, "Label11")
                 ->text()
                 .startsWith(QStringLiteral("Qualität: 100 %")),
             qPrintable(FindControl<QLabel>(*form4, "Label11")->text()));
    QVERIFY(!FindControl<TMemo>(*form4, "Memo1")->Text().isEmpty() || printed.isEmpty());
    // One step takes the whole reception back.
    memo1->undo();
    QCOMPARE(memo1->Text(), QStringLiteral("10000"));
}

// "Automatisch" on, the window tuned far off: the receiver finds the tones, and the window shows
// where they are.
void Form4Test::automaticFindsTheTones() {
    if (QStandardPaths::findExecutable(QStringLiteral("minimodem")).isEmpty()) {
        QSKIP("minimodem is not installed");
    }
    const QString path = Dir_.filePath(QStringLiteral("offset.wav"));
    QProcess minimodem;
    minimodem.start(QStringLiteral("minimodem"),
                    {QStringLiteral("--tx"), QStringLiteral("-5"), QStringLiteral("50"),
                     QStringLiteral("--stopbits"), QStringLiteral("1.5"), QStringLiteral("-M"),
                     QStringLiteral("1800"), QStringLiteral("-S"), QStringLiteral("1630"),
                     QStringLiteral("-f"), path});
    QVERIFY(minimodem.waitForStarted());
    minimodem.write("RYRY WETTERBERICHT FUER DIE SEEFAHRT\n");
    minimodem.closeWriteChannel();
    QVERIFY(minimodem.waitForFinished(30000));
    TForm4* form4 = OpenForm4();
    QVERIFY(form4 != nullptr);
    FindControl<QCheckBox>(*form4, "CheckBox3")->setChecked(true);
    QVERIFY(Receive(form4, path));
    QVERIFY(Boxes().Seen().isEmpty());
    QCOMPARE(Printed(form4).trimmed(), QStringLiteral("RYRY WETTERBERICHT FUER DIE SEEFAHRT"));
    const int centre = FindControl<QLineEdit>(*form4, "Edit2")->text().toInt();
    QVERIFY2(std::abs(centre - 1715) <= 10, qPrintable(QString::number(centre)));
}

void Form4Test::badFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("box"); // a part of the "Achtung" box's text, "" for none
    QTest::addColumn<QString>("status");

    const QByteArray own = OwnWave(HalloGroups);
    QTest::newRow("not sound") << QByteArray("Dies ist ein Brief, keine Tondatei.\n")
                               << QStringLiteral("lässt sich nicht lesen") << QString();
    QTest::newRow("empty") << QByteArray() << QStringLiteral("lässt sich nicht lesen") << QString();
    QTest::newRow("truncated header")
        << own.left(30) << QStringLiteral("lässt sich nicht lesen") << QString();
    QTest::newRow("no channels") << Wave(0, 8000, std::vector<std::int16_t>(800))
                                 << QStringLiteral("lässt sich nicht lesen") << QString();
    QTest::newRow("rate 0") << Wave(1, 0, std::vector<std::int16_t>(800))
                            << QStringLiteral("lässt sich nicht lesen") << QString();
    QTest::newRow("silence") << Wave(1, 8000, std::vector<std::int16_t>(8000 * 3)) << QString()
                             << TForm4::NoSignalText();
    QTest::newRow("noise") << Wave(1, 8000, Noise(4)) << QString() << TForm4::NoSignalText();
}

void Form4Test::badFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, box);
    QFETCH(QString, status);
    TForm4* form4 = OpenForm4();
    QVERIFY(form4 != nullptr);
    Memo(1)->SetText(QStringLiteral("11000 "));
    QVERIFY(Receive(form4, Write(QStringLiteral("bad.wav"), bytes)));
    if (box.isEmpty()) {
        QVERIFY(Boxes().Seen().isEmpty());
    } else {
        QTRY_COMPARE(Boxes().Seen().size(), 1);
        QCOMPARE(Boxes().Seen()[0].Caption, QStringLiteral("Achtung"));
        QVERIFY2(Boxes().Seen()[0].Text.contains(box), qPrintable(Boxes().Seen()[0].Text));
    }
    if (!status.isEmpty()) {
        QCOMPARE(Status(form4), status);
    }
    QCOMPARE(Memo(1)->Text(), QStringLiteral("11000 "));
    // Ready for the next reception.
    QVERIFY(FindControl<QPushButton>(*form4, "Button2")->isEnabled());
    QVERIFY(!FindControl<QPushButton>(*form4, "Button3")->isEnabled());
}

void Form4Test::cancelsALongFile() {
    // Half an hour of the signal: far more than is read before the click.
    QString groups;
    for (int i = 0; i < 12000; ++i) {
        groups += QStringLiteral("11000 10011 ");
    }
    const QString path = Write(QStringLiteral("long.wav"), OwnWave(groups));
    TForm4* form4 = OpenForm4();
    QVERIFY(form4 != nullptr);
    FindControl<QLineEdit>(*form4, "Edit1")->setText(path);
    Click(FindControl<QPushButton>(*form4, "Button2"));
    QVERIFY(form4->Receiving());
    auto* progress = FindControl<QProgressBar>(*form4, "ProgressBar1");
    // The window stays live while it reads: the progress moves between slices.
    QTRY_VERIFY(progress->value() > 0);
    QTRY_VERIFY(!Memo(1)->Text().isEmpty());
    auto* stop = FindControl<QPushButton>(*form4, "Button3");
    QVERIFY(stop->isEnabled());
    Click(stop);
    QVERIFY(!form4->Receiving());
    QVERIFY(progress->value() < 1000);
    const QString kept = Memo(1)->Text();
    QVERIFY(groups.startsWith(kept));
    QTest::qWait(100);
    QCOMPARE(Memo(1)->Text(), kept);
    QVERIFY(Boxes().Seen().isEmpty());
}

void Form4Test::stopsAtTheOutputViewsLimit() {
    TForm4* form4 = OpenForm4();
    QVERIFY(form4 != nullptr);
    TMemo* memo1 = Memo(1);
    memo1->setMaxLength(30);
    memo1->SetText(QStringLiteral("00000 "));
    QVERIFY(Receive(form4, Write(QStringLiteral("hallo.wav"), OwnWave(HalloGroups))));
    QTRY_COMPARE(Boxes().Seen().size(), 1);
    QVERIFY2(Boxes().Seen()[0].Text.contains(QStringLiteral("Ergebnisanzeige ist voll")),
             qPrintable(Boxes().Seen()[0].Text));
    QVERIFY(memo1->Text().size() <= 30);
    QVERIFY2((QStringLiteral("00000 ") + HalloGroups).startsWith(memo1->Text()),
             qPrintable(memo1->Text()));
    QVERIFY(memo1->Text().size() > 6);
}

void Form4Test::settingsByKeys() {
    TForm4* form4 = OpenForm4();
    QVERIFY(form4 != nullptr);
    form4->activateWindow();
    QTRY_VERIFY(form4->isActiveWindow());
    // Tab walks every setting, in the order they stand.
    const QStringList order = {"RadioButton1", "Edit1",     "Button1",   "ComboBox2", "ComboBox3",
                               "ComboBox4",    "CheckBox1", "CheckBox2", "PaintBox1", "Edit2",
                               "CheckBox3",    "PaintBox2", "Memo1",     "Button2"};
    FindControl<QRadioButton>(*form4, "RadioButton1")->setFocus();
    QStringList walked;
    for (int i = 0; i < order.size(); ++i) {
        walked.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(walked, order);
    // Every Alt letter once in the window.
    const QStringList clashes = telquinta::testing::AltLetterClashes(form4);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
    // Alt+B reaches the baud rate, an arrow key changes it; Alt+A switches "Automatisch".
    QTest::keyClick(form4, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ComboBox2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(form4->Settings().Baud, 75.0);
    QTest::keyClick(form4, Qt::Key_A, Qt::AltModifier);
    // A check box's Alt key clicks it as a click does, after a moment.
    QTRY_VERIFY(FindControl<QCheckBox>(*form4, "CheckBox3")->isChecked());
    // The spectrum tunes by the arrow keys: 5 Hz a step, 50 with Shift.
    QTest::keyClick(form4, Qt::Key_K, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("PaintBox1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(form4->Settings().MarkHz, 1495.0);
    QCOMPARE(form4->Settings().SpaceHz, 1325.0);
    QCOMPARE(FindControl<QLineEdit>(*form4, "Edit2")->text(), QStringLiteral("1410"));
    // A hand's tuning ends the automatic one.
    QVERIFY(!FindControl<QCheckBox>(*form4, "CheckBox3")->isChecked());
}

namespace {
QList<std::pair<QString, int>>* Heard = nullptr;
void RecordEvent(QAccessibleEvent* event) {
    if (Heard != nullptr && event->object() != nullptr) {
        Heard->append({event->object()->objectName(), static_cast<int>(event->type())});
    }
}
} // namespace

void Form4Test::tellsTheScreenReader() {
    TForm4* form4 = OpenForm4();
    QVERIFY(form4 != nullptr);
    // Events reach a screen reader only while Qt's bridge to one is on (on the offscreen
    // platform never); scripts/screen-reader-test.sh runs this test on the bus a reader uses.
    if (!QAccessible::isActive()) {
        QSKIP("no accessibility bridge: run under scripts/screen-reader-test.sh");
    }
    QList<std::pair<QString, int>> heard;
    Heard = &heard;
    QAccessible::installUpdateHandler(&RecordEvent);
    const auto restore = qScopeGuard([] {
        QAccessible::installUpdateHandler(nullptr);
        Heard = nullptr;
    });
    QVERIFY(Receive(form4, Write(QStringLiteral("hallo.wav"), OwnWave(HalloGroups))));
    const auto told = [&](const QString& name, QAccessible::Event type) {
        return heard.contains({name, static_cast<int>(type)});
    };
    // The quality and the status as their texts change, the printed text as it grows, the line
    // signal's last character.
    QVERIFY(told(QStringLiteral("Label11"), QAccessible::NameChanged));
    QVERIFY(told(QStringLiteral("Label12"), QAccessible::NameChanged));
    QVERIFY(told(QStringLiteral("Memo1"), QAccessible::TextInserted));
    QVERIFY(told(QStringLiteral("PaintBox2"), QAccessible::ValueChanged));
    QAccessibleInterface* quality =
        QAccessible::queryAccessibleInterface(FindControl<QLabel>(*form4, "Label11"));
    QVERIFY(quality->text(QAccessible::Name).startsWith(QStringLiteral("Qualität: 100 %")));
    QAccessibleInterface* line =
        QAccessible::queryAccessibleInterface(FindControl<QWidget>(*form4, "PaintBox2"));
    QCOMPARE(line->text(QAccessible::Value),
             QStringLiteral("Letztes Zeichen: A, 11000, Anlauf- und Sperrschritt sauber"));
}

// Without a sound server (the test runs with a PULSE_SERVER that does not exist): the box.
void Form4Test::noInputDevice() {
    if (!telquinta::TSoundRecorder::Inputs().isEmpty()) {
        QSKIP("a sound server is reachable");
    }
    TForm4* form4 = OpenForm4();
    QVERIFY(form4 != nullptr);
    FindControl<QRadioButton>(*form4, "RadioButton2")->click();
    Click(FindControl<QPushButton>(*form4, "Button2"));
    QTRY_COMPARE(Boxes().Seen().size(), 1);
    QCOMPARE(Boxes().Seen()[0].Text, telquinta::TSoundRecorder::NoInputText());
    QVERIFY(!form4->Receiving());
}

// The real path: the signal played into the private server's null sink by paplay, recorded
// from its monitor through Qt Multimedia, received and punched.
void Form4Test::recordsTheServersMonitor() {
    TForm4* form4 = OpenForm4();
    QVERIFY(form4 != nullptr);
    QVERIFY2(ChooseLine(form4), "no sound server: run under scripts/pulse-test.sh");
    const QString path = Write(QStringLiteral("played.wav"), OwnWave(AllGroups + HalloGroups));
    Click(FindControl<QPushButton>(*form4, "Button2"));
    QVERIFY(form4->Receiving());
    // The signal begins once the device delivers, as a user starts receiving before it comes.
    QTRY_VERIFY_WITH_TIMEOUT(form4->Reception().SamplesFed() > 0, 10000);
    QProcess paplay;
    paplay.start(QStringLiteral("paplay"), {path});
    QVERIFY(paplay.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(paplay.state() == QProcess::NotRunning, 30000);
    QCOMPARE(paplay.exitCode(), 0);
    // What the server still holds, then the last stop step.
    QTRY_VERIFY_WITH_TIMEOUT(Memo(1)->Text().size() >= (AllGroups + HalloGroups).size(), 10000);
    // A second of the silent line after it: nothing is punched of it.
    QTest::qWait(1000);
    // Every group sent, in order, none lost, changed or added.
    QCOMPARE(Memo(1)->Text(), AllGroups + HalloGroups);
    Click(FindControl<QPushButton>(*form4, "Button3"));
    QVERIFY(!form4->Receiving());
    QVERIFY(Boxes().Seen().isEmpty());
    QCOMPARE(Printed(form4).right(12), QStringLiteral("HALLO /?54 A"));
}

// The device goes while it records (the server ends; Qt 6.4 does not see a source removed from a
// running server, whose streams the server moves elsewhere): a box says so, what came stays.
void Form4Test::reportsADeviceThatGoesAway() {
    TForm4* form4 = OpenForm4();
    QVERIFY(form4 != nullptr);
    QVERIFY2(ChooseLine(form4), "no sound server: run under scripts/pulse-test.sh");
    const QString path = Write(QStringLiteral("played.wav"), OwnWave(HalloGroups + HalloGroups));
    Click(FindControl<QPushButton>(*form4, "Button2"));
    QTRY_VERIFY_WITH_TIMEOUT(form4->Reception().SamplesFed() > 0, 10000);
    QProcess paplay;
    paplay.start(QStringLiteral("paplay"), {path});
    QVERIFY(paplay.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(Memo(1)->Text().size() >= 12, 20000);
    Pactl({QStringLiteral("exit")});
    QTRY_VERIFY_WITH_TIMEOUT(!form4->Receiving(), 20000);
    QTRY_COMPARE(Boxes().Seen().size(), 1);
    QVERIFY2(Boxes().Seen()[0].Text.startsWith(QStringLiteral("Die Aufnahme wurde abgebrochen")),
             qPrintable(Boxes().Seen()[0].Text));
    const QString kept = Memo(1)->Text();
    QVERIFY(kept.size() >= 12);
    QVERIFY2((HalloGroups + HalloGroups).startsWith(kept), qPrintable(kept));
    paplay.waitForFinished(10000);
}

QTEST_MAIN(Form4Test)
#include "form4_test.moc"
