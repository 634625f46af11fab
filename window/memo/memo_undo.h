// SPDX-License-Identifier: GPL-3.0-or-later
// The memo's undo history: each step one replacement of characters, grouped as Qt's text views
// group them (typed characters merge into one step, so do deletions in a row; a paste, a
// replaced selection or a line break is a step of its own).
#pragma once

#include <QString>
#include <vector>

namespace telquinta {

class TMemoUndo {
public:
    enum class Kind {
        Typing,   // a character typed with nothing selected
        Deleting, // Delete with nothing selected
        Erasing,  // Backspace with nothing selected
        Separate, // anything else: a paste, a replaced selection, a line break, a punch
    };

    struct Step {
        int Position = 0;
        // What went, kept while the step is done; what came, kept while it is undone. The text
        // holds the other one, so that nothing is held twice.
        QString Removed;
        QString Added;
        int RemovedLength = 0;
        int AddedLength = 0;
        TMemoUndo::Kind What = Kind::Separate;
        // Whether the step replaced a selection or broke a line, which later typing never
        // joins, or inserted after its removal, which typing right after it may join.
        bool Inserts = false;
        bool Joinable = true;
        // How many characters had come in by the end of this step, undo and redo not counted:
        // typing joins only the step whose insertion came last.
        qint64 Arrived = 0;
        // Taken back and done again together with the step before it: the two halves of a
        // text moved by drag and drop.
        bool WithPrevious = false;
    };

    void Clear() {
        Steps_.clear();
        Done_ = 0;
        Arrived_ = 0;
    }

    // Takes the replacement of removed at position by added characters; returns false where it
    // merged into the step before.
    bool Record(int position, const QString& removed, const QString& added, Kind kind,
                bool joinable);

    bool CanUndo() const { return Done_ > 0; }
    bool CanRedo() const { return Done_ < Steps_.size(); }
    // Makes the last step one with the step before it, for undo and redo alike.
    void JoinLast() {
        if (Steps_.size() >= 2) {
            Steps_.back().WithPrevious = true;
            Steps_.back().Joinable = false;
        }
    }

    // The step to take back, now counted as undone; the caller fills its Added.
    Step& Undo() { return Steps_[--Done_]; }
    Step& Redo() { return Steps_[Done_++]; }
    // Whether the step to do again next belongs to the one done again before it.
    bool RedoJoins() const { return Done_ < Steps_.size() && Steps_[Done_].WithPrevious; }
    std::size_t Count() const { return Steps_.size(); }
    std::size_t Done() const { return Done_; }

private:
    std::vector<Step> Steps_;
    std::size_t Done_ = 0;
    qint64 Arrived_ = 0;
};

} // namespace telquinta
