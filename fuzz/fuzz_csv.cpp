// The CSV reader (class lists from spreadsheets): any bytes as a file; the
// records read are written out again as the program's own files are.
#include "fuzzsupport.h"
#include "base/csv.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const sys::CsvReader reader(QByteArrayView(data, qsizetype(size)));
    if (!reader.ok() && (reader.error().isEmpty() || reader.errorLine() < 1))
        std::abort(); // a refused file says what and where
    const sys::CsvWriter writer(reader.delimiter());
    for (const sys::CsvReader::Record& record : reader.records()) {
        if (record.line < 1 || record.fields.isEmpty())
            std::abort();
        (void)writer.record(record.fields);
    }
    return 0;
}
