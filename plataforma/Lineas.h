// The one line reader of definition and text files: CR LF, LF and CR alone each end a line,
// and a last line without an end is still a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace plataforma
{

// Reads the next line into `linea` without its end; false at the end of the stream. A line
// longer than `maximo` stops being read after `maximo` + 1 characters (the caller sees it by
// the length), so that no line of outside input is gathered whole.
bool LeerLinea(std::istream& entrada, std::string& linea, std::size_t maximo = static_cast<std::size_t>(-1));

// The place of the first CR or LF of [p, p + n), n when there is none.
std::size_t FinDeLinea(const char* p, std::size_t n);

// The same lines of a stream read through a large buffer of its own, for a loop over a whole
// file: each line is a view into that buffer, valid until the next call. The stream is read in
// blocks, so after the last line its state is as after LeerLinea (end of file, or bad when a
// read failed).
class LectorLineas
{
  public:
    explicit LectorLineas(std::istream& entrada, std::size_t bloque = 1 << 16);
    // The next line without its end; false at the end of the stream.
    bool Siguiente(std::string_view& linea);
    // Lines longer than `maximo` bytes are not gathered whole: the reader hands their first
    // `maximo` + 1 bytes, says so in booLineaLarga and reads nothing more.
    void Maximo(std::size_t maximo) { m_maximo = maximo; }
    bool booLineaLarga() const { return m_larga; }
    // Where the line last handed starts, in bytes from where the reader began: a reader that
    // goes back to a line later needs no tellg (a system call) per line.
    std::uint64_t lngInicio() const { return m_inicioLinea; }

  private:
    // Keeps the unread bytes and reads one more block after them; false when nothing came.
    bool Leer();

    std::istream& m_entrada;
    std::string m_buffer;
    std::size_t m_bloque;
    std::size_t m_inicio = 0, m_fin = 0;
    bool m_agotado = false;
    std::size_t m_maximo = static_cast<std::size_t>(-1);
    bool m_larga = false;
    std::uint64_t m_inicioLinea = 0, m_consumidos = 0;
};
// The lines of a whole text, by the same rule.
std::vector<std::string> PartirLineas(std::string_view texto);
// The same lines as views into `texto`, for readers that keep the text.
std::vector<std::string_view> VistasDeLineas(std::string_view texto);

} // namespace plataforma
