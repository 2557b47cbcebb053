// Compresses one file into another, or expands one into another, in the PKWARE Data
// Compression Library's stream format (dictionary of 4096 bytes, ASCII literals), which the
// barcode images carry and the backup archives hold.
#pragma once

#include <string>

namespace anexos
{

class clsCompresorPkware
{
  public:
    // Expands `sSource` into `sDestiny`, written anew; False for a damaged or truncated stream.
    bool bPKWExtract(const std::string& sSource, const std::string& sDestiny);
    // Compresses the whole of `sSource` into `sDestiny`. The destination is created first and
    // stays even when the source cannot be read.
    bool bPKWCompress(const std::string& sSource, const std::string& sDestiny);
    // The same stream of the file `sSource` into `sDatos`, with no box and no work file, so that
    // it may run on any thread: false on any failure, which the caller reports by running
    // bPKWCompress itself.
    static bool bPKWCompressEnMemoria(const std::string& sSource, std::string& sDatos);
    // Compressions made in this process, for the tests that check a file is compressed once.
    static long lngCompresiones();
};

} // namespace anexos
