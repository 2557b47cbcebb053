// Reads the diskette lines of a run by place wherever they lie: one file, or the folder of the
// parts clsPartesDisco wrote them as, read as if its files were joined. A stream buffer, so that
// an istream (and the line reader over it) reads either the same way.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <streambuf>
#include <string>
#include <vector>

namespace rumbo
{

class clsLectorPartes : public std::streambuf
{
  public:
    explicit clsLectorPartes(const std::string& p_strRuta);
    clsLectorPartes(const clsLectorPartes&) = delete;
    clsLectorPartes& operator=(const clsLectorPartes&) = delete;
    ~clsLectorPartes() override;

    // False when the file or folder could not be opened (errno tells why).
    bool booAbierto() const { return m_booAbierto; }
    // Bytes of the whole.
    int64_t lngTamano() const { return m_lngTamano; }
    // Up to p_lngCuantos bytes from that byte of the whole, fewer only at its end; -1 when a
    // read failed.
    ssize_t Leer(int64_t p_lngLugar, char* p_bytes, size_t p_lngCuantos);
    // Appends the bytes [p_lngDesde, p_lngHasta) of the whole to the place of p_fdDestino, by the
    // kernel where it can. False on a failure, errno telling which (EIO past the end).
    bool booCopiar(int64_t p_lngDesde, int64_t p_lngHasta, int p_fdDestino);

  protected:
    int_type underflow() override;
    std::streamsize xsgetn(char* p_bytes, std::streamsize p_lngCuantos) override;
    pos_type seekoff(off_type p_lngDesplazamiento, std::ios_base::seekdir p_Desde,
                     std::ios_base::openmode p_Modo) override;
    pos_type seekpos(pos_type p_lngLugar, std::ios_base::openmode p_Modo) override;

  private:
    struct Pieza {
        std::string ruta;
        int64_t inicio = 0, fin = 0;
    };
    // The descriptor of the piece that holds that byte, opened when first asked for; -1 past
    // the end or when it cannot be opened. p_lngPieza receives its place.
    int Descriptor(int64_t p_lngLugar, size_t& p_lngPieza);

    bool m_booAbierto = false;
    std::vector<Pieza> m_colPiezas;
    int64_t m_lngTamano = 0;
    int m_fd = -1; // of m_colPiezas[m_lngActual]
    size_t m_lngActual = 0;
    int64_t m_lngLugar = 0; // where the buffer's bytes begin in the whole
    std::vector<char> m_bufer;
};

} // namespace rumbo
