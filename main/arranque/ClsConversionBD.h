// Whether a data database has the current design (its version table T_VERSION and the tables
// only the current design has), and the transfer of an older database's rows, table by table
// and column by name, into a fresh copy of the empty template.
#pragma once

#include <string>
#include <vector>

namespace principal
{

class ClsConversionBD
{
  public:
    const std::string& StrBDVacia() const { return m_strBDVacia; }
    void StrBDVacia(const std::string& s) { m_strBDVacia = s; }
    // The name a failed write tells the user instead of the work files' (a restore converts a
    // temporary file that stands for the data database); empty: the destination's own.
    void strNombreMostrado(const std::string& s) { m_strNombreMostrado = s; }
    void AgregarTablasNuevas(const std::string& p_strConsulta);
    void AgregarTablas(const std::string& p_strTabla);
    // The highest number of a database's T_VERSION; 0 when it has none.
    static long lngVersionMaxima(const std::string& p_strBD);
    // True when the first database has every new table and the highest version of the second.
    bool booEsNuevaVersion(const std::string& p_strBDVersionAnterior, const std::string& p_strBDNuevaVersion);
    // Makes the destination a database of the current design holding the origin's data; the
    // destination changes only by the final copy, so a failure leaves it as it was.
    bool booTranspasarDatos(const std::string& p_strBD_Origen, const std::string& p_strBD_Destino,
                            bool p_booComprobarVersion);

  private:
    bool booCopiarRegistros(const std::string& p_strOrigen, const std::string& p_strDestino);

    std::vector<std::string> m_colTablasNuevas;
    std::vector<std::string> m_colTablasDatos;
    std::string m_strBDVacia;
    std::string m_strNombreMostrado;
};

} // namespace principal
