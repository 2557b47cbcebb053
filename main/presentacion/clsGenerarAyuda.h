// The help-file distribution of a shipment of numbered pages: the list "ayuda.txt" names, line
// by line, the folder and file name of "Ayuda001.dat", "Ayuda002.dat" ...; each is copied to
// its place below the help folder once, and the copy of the list "ayudalog.txt" marks it done.
// The build lays our pages out in their places already, so the program does not call this;
// it serves a shipment of numbered pages.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace principal
{

class clsGenerarAyuda
{
  public:
    // p_strOrigen holds the list and the numbered files; p_strHtml is the help folder.
    clsGenerarAyuda(std::string p_strOrigen, std::string p_strHtml);
    void DistribuirAyuda();

  private:
    bool booRecuperarFicheros(const std::string& p_strLista, const std::string& p_strMarca);
    void RecomponerFicheros();

    std::string m_strOrigen;
    std::string m_strHtml;
    std::vector<std::pair<std::string, std::string>> m_colFicheros; // SUBRUTA, NOMBRE_FICHERO
};

} // namespace principal
