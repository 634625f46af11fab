// SPDX-License-Identifier: GPL-3.0-or-later
// The window's tape room: the tape window with its model, its three views and the painter they
// share. It uses the platform layer and the engine, never the main form.
//
// The tape window, TForm2: the output view Memo1 as punched tape (PaintBox1), the line signal of
// the selected column (PaintBox2) and the code table in both cases (PaintBox3); CheckBox1 reads
// the tape with the shift, as a teleprinter prints it. With "Vernam" switched on, the key tape
// (PaintBox4, drawn at random, from Memo3's bits or from a typed key text) and the cipher tape
// (PaintBox5) stand under the tape, column for column.
//
// How data flows:
//   Memo1's document -> TTapeModel (columns of five bits, kept up to date with every edit)
//     -> PaintBox1 draws the columns in view; the selected column goes to PaintBox2 and PaintBox3
//   a click or key in PaintBox1 -> selection or a punched bit, written back into Memo1, where
//     Ctrl+Z undoes it as any edit; the text cursor in Memo1 selects the column it stands in.
//   TTapeModel + the key (TVernamTape) -> PaintBox4, PaintBox5 and the check line Label3, the
//     cipher made column by column as it is drawn.
#pragma once

#include "platform/file_dialogs.h"

#include <QButtonGroup>
#include <QMargins>
#include <QTimer>
#include <QWidget>
#include <memory>

class QPagedPaintDevice;

namespace Ui {
class Form2;
}

namespace telquinta {

class TMemo;
class TTapeModel;
class TSoundPlayer;
class TVernamTape;
class TWindowPlacement;

class TForm2 : public QWidget {
    Q_OBJECT

public:
    // The window belongs to owner's window and closes with it. Memo3's bits are one of the keys.
    TForm2(TMemo& memo1, TMemo& memo3, QWidget* owner);
    ~TForm2() override;

    TTapeModel& Model() const { return *Model_; }
    TVernamTape& Vernam() const { return *Vernam_; }

    // The columns that a picture or printout shows: the selected ones when more than one is
    // selected, otherwise the whole tape. Count 0 for an empty tape.
    struct Range {
        int First = 0;
        int Count = 0;
    };
    Range OutputRange() const;

    // Writes the columns as PNG or SVG (by the name's suffix); an error is reported in a box and
    // leaves any file of that name as it was.
    bool SaveImage(const QString& fileName);
    // Prints the columns on as many pages as they need, the pages fromPage to toPage of them
    // (counted from 1; 0 for the first or the last); false, after a box, when it failed.
    bool Print(QPagedPaintDevice& printer, int fromPage = 0, int toPage = 0);
    // Writes the columns' line signal as a WAV file; errors as for SaveImage.
    bool SaveSound(const QString& fileName);
    // The columns "Anhören" plays: the selected ones, or with one column selected, from it to the
    // end of the tape.
    Range PlayRange() const;

    // A picture or printout holds at most this many columns.
    static constexpr int MaxImageColumns = 6000;
    static constexpr int StripColumns = 40; // columns in a row of a picture or a page
    // The window manager's frame as taken until it is known.
    static constexpr QMargins FrameMargins{4, 30, 4, 4};

    // The tape's current column, -1 on an empty tape.
    int CurrentColumn() const;
    // Shows the Vernam strips with the Lorenz machine's key.
    void ShowLorenzKey();

signals:
    // "Lorenz …" was pressed: the window that sets the machine is wanted.
    void LorenzRequested();
    // The tape's current column moved (or the tape changed under it).
    void CurrentColumnChanged(int column);

signals:
    // "Empfangen …": the receiving window, which the window this one belongs to keeps, is asked
    // for.
    void ReceiveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OrderClick();
    void CheckBox1Click(bool checked);
    void Button1Click();
    void Button2Click();
    void PaintBox1SelectionChanged(int first, int last);
    void PaintBox1Punch(int column, int track);
    void Memo1CursorChange();
    void ModelChanged();
    void Synchronize();
    void ShowSelected();
    void CheckBox2Click();
    void KeySourceClick();
    void Edit1Change();
    void Button3Click();
    void Button4Click();
    void Memo3Change();
    void StripColumnClick(int column, bool extend);
    void ShowVernam();
    // The size the window's layout asks for, at least the window's own.
    QSize LayoutSize() const;
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button9Click();
    void Button8Click();
    void SoundColumnChange(qint64 column);
    void SoundFinished();
    void ShowSoundColumn();

    void ShowMessage(const QString& text);
    bool CheckRange(const Range& range);
    // A file holds at most MaxImageColumns columns; a box says so for the file's kind otherwise.
    bool CheckFileColumns(const Range& range, const QString& file, const QString& purpose);

    std::unique_ptr<Ui::Form2> Ui_;
    TMemo& Memo1_;
    TTapeModel* Model_;
    TMemo& Memo3_;
    TVernamTape* Vernam_;
    QButtonGroup KeySource_;     // ids as TVernamTape::KeySource
    bool PatternChanged_ = true; // Memo3's bits wait to be read as the key
    int VernamHeight_ = 0;       // what showing the strips added to the window's height
    QButtonGroup Order_;         // the code table's order: 0 by groups, 1 by letters
    QTimer SyncTimer_;
    bool CursorMoved_ = false;
    bool Selecting_ = false; // Memo1's selection is being set from the tape
    TDialogFolder PictureFolder_;
    TDialogFolder SoundFolder_;
    TSoundPlayer* Player_;
    TWindowPlacement* Placement_ = nullptr;
    int SoundFirst_ = 0; // the tape's column of the sound's first column
};

} // namespace telquinta
