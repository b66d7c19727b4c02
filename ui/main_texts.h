#pragma once
// Language keys of the main window's own texts beyond the inherited ones.
namespace pq {

inline constexpr int kTextUndo = 9101;          // "&Undo" with nothing to undo
inline constexpr int kTextRedo = 9102;          // "&Redo" with nothing to redo
inline constexpr int kTextUndoStep = 9103;      // "&Undo %1"
inline constexpr int kTextRedoStep = 9104;      // "&Redo %1"
inline constexpr int kTextStepFmEdit = 9105;    // "Edit FM entry %1"
inline constexpr int kTextStepCut = 9106;       // "Cut channel %1"
inline constexpr int kTextStepPaste = 9107;     // "Paste channel %1"

}  // namespace pq
