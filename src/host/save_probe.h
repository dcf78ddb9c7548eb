#pragma once
/// What a file named as the store's file holds, found out without changing it. main()
/// refuses a `--save` that is somebody else's file: the store moves a file it cannot
/// use aside, which is right for the player's save but not for a file typed by mistake.

#include <string>

namespace tf {

/// The SQLite application_id that marks a Three Forms save (SqliteStore writes it).
inline constexpr int kSaveApplicationId = 0x5446524d;  // "TFRM"

enum class SaveFileKind {
    Missing,        ///< nothing there: the store creates a save
    Empty,          ///< 0 bytes, or an SQLite database without tables: nothing to lose
    Save,           ///< an SQLite database marked as a save, perhaps a damaged one
    OtherDatabase,  ///< an SQLite database without the mark (another program's, or
                    ///< one too damaged to tell)
    NotDatabase,    ///< a file that does not start with the SQLite header
    NotFile,        ///< a folder, a device, a pipe ...
    Unreadable,     ///< cannot be opened for reading (no permission ...)
};

/// Looks at `file` (following symlinks). Reads the header; only a database whose header
/// carries no mark is opened, read-only, since after a crash the mark may still be in
/// the write-ahead log beside it. Never blocks on a pipe, never writes.
SaveFileKind probeSaveFile(const std::string& file);

}  // namespace tf
