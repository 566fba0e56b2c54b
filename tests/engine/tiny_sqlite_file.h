#pragma once

#include <cstdint>
#include <string>

namespace hh::testing {

// The bytes of a well-formed two-page SQLite database holding one empty table, made by hand so
// the store's tests can meet a database that is valid but not a save store without linking
// anything but the store. CREATE_SQL must create exactly TABLE with no implicit index (no
// PRIMARY KEY or UNIQUE on a non-rowid column).
inline std::string TinySqliteFile(const std::string& table, const std::string& create_sql) {
    constexpr size_t kPage = 512;
    std::string file(2 * kPage, '\0');
    const auto put16 = [&](size_t at, uint32_t v) {
        file[at] = static_cast<char>(v >> 8);
        file[at + 1] = static_cast<char>(v);
    };
    const auto put32 = [&](size_t at, uint32_t v) {
        put16(at, v >> 16);
        put16(at + 2, v & 0xffff);
    };
    // Big-endian groups of seven bits, the high bit marking that more follow.
    const auto varint = [](uint64_t v) {
        std::string out(1, static_cast<char>(v & 0x7f));
        while (v >>= 7) out.insert(out.begin(), static_cast<char>(0x80 | (v & 0x7f)));
        return out;
    };
    const auto text_type = [](const std::string& s) { return 13 + 2 * s.size(); };

    // File header.
    file.replace(0, 16, std::string("SQLite format 3") + '\0');
    put16(16, kPage);
    file[18] = file[19] = 1;  // rollback journal
    file[21] = 64;            // fixed payload fractions
    file[22] = 32;
    file[23] = 32;
    put32(24, 1);  // change counter
    put32(28, 2);  // pages in the file
    put32(40, 1);  // schema cookie
    put32(44, 4);  // schema format
    put32(56, 1);  // UTF-8
    put32(92, 1);  // the page count above is valid for change 1
    put32(96, 3040001);

    // The one schema row: type, name, tbl_name, rootpage 2, sql.
    const std::string types = varint(text_type("table")) + varint(text_type(table)) +
                              varint(text_type(table)) + varint(1) + varint(text_type(create_sql));
    const std::string record = varint(types.size() + 1) + types + "table" + table + table +
                               std::string(1, '\2') + create_sql;
    const std::string cell = varint(record.size()) + varint(1) + record;

    // Page 1: a table leaf after the file header, its single cell packed at the end.
    const size_t cell_at = kPage - cell.size();
    file[100] = 0x0d;
    put16(103, 1);
    put16(105, static_cast<uint32_t>(cell_at));
    put16(108, static_cast<uint32_t>(cell_at));
    file.replace(cell_at, cell.size(), cell);

    // Page 2: the table's empty leaf.
    file[kPage] = 0x0d;
    put16(kPage + 5, kPage);
    return file;
}

}  // namespace hh::testing
