#pragma once

class QAbstractItemView;

/// Makes the list show where the focus is also when it holds no entry: the style draws its
/// focus on the current entry only, so an empty list with the focus looks like one without it.
/// A dashed frame is drawn inside the empty list's view while it has the focus.
void ShowFocusWhenEmpty(QAbstractItemView& list);

/// Whether the list draws that frame now: it holds no entry and has the focus.
bool DrawsEmptyFocusFrame(const QAbstractItemView& list);
