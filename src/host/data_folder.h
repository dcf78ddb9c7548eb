#pragma once
/// The data folder (--data) holds scenes/ and assets/. Scene data names more files of it:
/// includes, the scene files of the row, templates, controllers, sprite sheets and their
/// pictures, sounds. Every such name must stay inside the folder once symlinks are
/// followed; an absolute name, a `..` that climbs out or a symlink that leads out is one
/// error line and the file is not opened. The game's own files there (the manifest, the
/// materials, the key map) are read the same way.

#include <cstddef>
#include <string>

#include "host/file_read.h"

namespace tf {

/// Where the file `name`, as written in the data, is on disk: `name` is relative to
/// `folder`, which is relative to the data folder `dataDir` ("scenes", "assets/sprites").
/// Error lines name the file "FOLDER/NAME" (`Missing` when a part of the way is not there,
/// `Refused` when the name is absolute or leads outside the data folder).
FileRead locateDataFile(const std::string& dataDir, const std::string& folder,
                        const std::string& name, std::string& path, std::string& error);

/// `locateDataFile`, then `readWholeFile` with `limit`.
FileRead readDataFile(const std::string& dataDir, const std::string& folder,
                      const std::string& name, std::size_t limit, std::string& bytes,
                      std::string& error);

}  // namespace tf
