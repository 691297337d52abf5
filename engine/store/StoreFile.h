#pragma once
// Opens the store's SQLite database with its table ready, setting a damaged file aside.
#include <filesystem>

struct sqlite3;

namespace engine::store_file {

// A connection to `file` in WAL mode with the table in place. A regular file that cannot be used
// is renamed to "<file>.damaged-<n>" (with its -wal and -shm companions) and a fresh one created.
// Returns nullptr, after an error line, when no file can be opened there.
sqlite3* Open(const std::filesystem::path& file);

// A private in-memory database with the same table; nullptr only when SQLite has no memory.
sqlite3* OpenInMemory();

}  // namespace engine::store_file
