#pragma once
/// Reading a whole file without ever waiting on it. Every file the game reads comes
/// through here: scene data and art (see data_folder.h), the input script, the font and
/// the settings, and the header of a --save file. Only regular files are read (after following
/// symlinks), so a FIFO, a device such as /dev/zero or a folder where a file should be is one error
/// line instead of a start-up that hangs or runs out of memory; and each kind of file has a size
/// limit (docs/assets.md, "Files").

#include <cstddef>
#include <string>

namespace tf {

/// How a read went. `Missing` is kept apart because for many files "not there" is
/// normal (the key map, the settings, a sheet in place of a picture).
enum class FileRead { Ok, Missing, Refused };

/// Scenes, templates, controllers, sprite sheets, the key map, the settings and every
/// other JSON file.
inline constexpr std::size_t kDataFileLimit = std::size_t{16} << 20;
/// Headless input scripts.
inline constexpr std::size_t kScriptFileLimit = std::size_t{4} << 20;
/// Pictures, sounds and fonts.
inline constexpr std::size_t kMediaFileLimit = std::size_t{64} << 20;

/// Reads the regular file at `path` (of at most `limit` bytes) into `bytes`. Anything but
/// `Ok` sets `error` to one line "NAME: what is wrong", where `name` is how the file is
/// shown; the line never quotes the file's bytes. A special file is never opened for
/// more than the check.
FileRead readWholeFile(const std::string& path, const std::string& name, std::size_t limit,
                       std::string& bytes, std::string& error);

/// The first `count` bytes of the regular file at `path` (all of it when it is shorter),
/// with the checks of `readWholeFile` but no size limit: for telling a file by its header
/// (the store's file named by --save, see save_probe.h). `notRegular`, when given, tells
/// a `Refused` for a folder, a pipe or a device from one for a file that cannot be read
/// (no permission ...).
FileRead readFileStart(const std::string& path, const std::string& name, std::size_t count,
                       std::string& bytes, std::string& error, bool* notRegular = nullptr);

}  // namespace tf
