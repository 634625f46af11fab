// SPDX-License-Identifier: GPL-3.0-or-later
// The memo's undo history. A step joins the one before where Qt's text document merges its
// commands: an insertion right at the end of the last one, with nothing typed or pasted between
// (typing, or typing after a paste or a replaced selection), a deletion right beside the last
// one.
#include "memo/memo_undo.h"

namespace telquinta {

bool TMemoUndo::Record(int position, const QString& removed, const QString& text, Kind kind,
                       bool joinable) {
    const auto added = static_cast<int>(text.size());
    Steps_.resize(Done_);
    if (!Steps_.empty() && Steps_.back().Joinable) {
        Step& last = Steps_.back();
        if (kind == Kind::Typing && removed.isEmpty() && last.Inserts && last.Arrived == Arrived_ &&
            last.Position + last.AddedLength == position) {
            last.AddedLength += added;
            Arrived_ += added;
            last.Arrived = Arrived_;
            return false;
        }
        const bool deletion = kind == Kind::Deleting || kind == Kind::Erasing;
        const bool lastDeletion = last.What == Kind::Deleting || last.What == Kind::Erasing;
        if (deletion && lastDeletion && added == 0 && last.AddedLength == 0) {
            if (position == last.Position) {
                last.Removed += removed;
                last.RemovedLength = static_cast<int>(last.Removed.size());
                return false;
            }
            if (position + removed.size() == last.Position) {
                last.Removed.prepend(removed);
                last.RemovedLength = static_cast<int>(last.Removed.size());
                last.Position = position;
                return false;
            }
        }
    }
    Step step;
    step.Position = position;
    step.Removed = removed;
    step.RemovedLength = static_cast<int>(removed.size());
    step.AddedLength = added;
    step.What = kind;
    // A step that ends in a line break ends with a new paragraph, which typing does not join.
    step.Inserts = added > 0 && !text.endsWith(u'\n');
    step.Joinable = joinable;
    Arrived_ += added;
    step.Arrived = Arrived_;
    Steps_.push_back(std::move(step));
    ++Done_;
    return true;
}

} // namespace telquinta
