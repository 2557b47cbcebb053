// The diskette file written as the parts its copy makes, while its lines are written: a folder of
// its own whose files, each named by the place of its first byte in the whole, joined are the
// file. A part closes after the line that brings its characters (CR LF not counted) to
// clsFicherosSalida::TamanoParte, so that each file can go out as one part without being read
// again; clsLectorPartes reads the whole by place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rumbo
{

// One part of the diskette file as a stretch of its bytes [inicio, fin).
struct TramoDisco {
    int64_t inicio = 0, fin = 0;
    int64_t lngPrimera = 0; // characters of its first line that has any
    bool booLleno = false;  // closed by reaching TamanoParte (not the file's rest)
    // Its file's bytes, as they lie, were on the disk when it was handed (fsync done as it
    // closed); intErrorDisco: the errno of that fsync when it failed, which no later fsync of
    // the file is sure to report again.
    bool booEnDisco = false;
    int intErrorDisco = 0;
    std::string strFichero; // the file that holds its bytes alone; "": the diskette file's stretch
};

class clsPartesDisco
{
  public:
    clsPartesDisco();
    clsPartesDisco(const clsPartesDisco&) = delete;
    clsPartesDisco& operator=(const clsPartesDisco&) = delete;
    ~clsPartesDisco();

    // Makes the folder in p_strCarpeta (the private temporary folder when empty); false when it
    // cannot be made.
    bool booCrear(const std::string& p_strCarpeta = {});
    bool booCreado() const { return !m_strCarpeta.empty(); }
    const std::string& strCarpeta() const { return m_strCarpeta; }
    // Whether a full part goes to the disk (fsync) as it closes: for parts that will stay on
    // this file system and are renamed into place, so that the end of the run only waits for
    // the last one. Done by a thread of its own, while the next part is written.
    void AdelantarEscritura(bool p_booAdelantar) { m_booAdelantar = p_booAdelantar; }
    // Appends the line and CR LF; false, for good, once a write has failed. The files are written
    // by a thread of their own, a buffer behind: a failed write is told by a later call.
    bool booEscribir(std::string_view p_strLinea);
    // Writes what is on its way and waits until it is in the files, for the lines to be read;
    // false once a write has failed.
    bool booVolcar();
    // Bytes of the whole so far: where the next line goes.
    int64_t lngBytes() const { return m_lngBytes; }
    // Every part file in order, the last one open to more lines (with what has been handed to
    // it); none when a line held a CR or LF of its own, whose copy splits it in two.
    std::vector<TramoDisco> colPartes() const;
    // The folder and its files go: they hold taxpayer data.
    void Eliminar();

    // The name of the part that begins at that byte of the whole.
    static std::string strNombreParte(int64_t p_lngInicio);

  private:
    static constexpr size_t kBufer = size_t{1} << 20;
    struct Adelanto;
    struct Escritor;
    struct Trozo;
    bool booCerrarParte();
    // Hands the lines on their way to their part's file; p_booCerrar closes it after them.
    bool booEnviar(bool p_booCerrar);
    bool booFallido() const;

    std::string m_strCarpeta;
    std::string m_bufer; // lines on their way, written in one go when it is full or asked for
    size_t m_lngLineasBufer = 0;
    bool m_booFallo = false;
    bool m_booAdelantar = false;
    int64_t m_lngBytes = 0;
    std::vector<TramoDisco> m_colCerradas;
    TramoDisco m_objParte; // the part being written
    int64_t m_lngCaracteres = 0;
    std::unique_ptr<Adelanto> m_objAdelanto; // made with the first full part
    std::unique_ptr<Escritor> m_objEscritor; // writes the files; made with the first full buffer
};

} // namespace rumbo
