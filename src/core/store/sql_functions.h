// SQLite's instr, replace and trim, with its answers to the last byte, in time linear in their texts. Its own compare
// a text at every place, which takes a minute on a megabyte, inside one step that nothing interrupts.
#pragma once

struct sqlite3;

namespace hall {

// Replaces them for every statement of the connection.
void add_linear_text_functions(sqlite3* handle);

}  // namespace hall
