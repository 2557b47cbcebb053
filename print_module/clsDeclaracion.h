// One declaration of the data file: its declarant and operator group, its totals check, and
// the lines each record "1", "2" and "9" leaves in the declaration's work files: the diskette
// line and the barcode line.
#pragma once

#include "dll/moldes/clsDefinicionObjeto.h"
#include "plataforma/Coleccion.h"
#include "print_module/clsDeclarante.h"
#include "print_module/clsGrupoOperadores.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tramas
{
class clsProcesadorFicheros;
}

namespace modimp
{

class clsPresentacion;

class clsDeclaracion
{
  public:
    clsDeclaracion();
    ~clsDeclaracion();
    clsDeclaracion(const clsDeclaracion&) = delete;
    clsDeclaracion& operator=(const clsDeclaracion&) = delete;

    clsPresentacion* objPresentacion = nullptr; // not owned
    clsDeclarante& objDeclarante() { return *m_objDeclarante; }
    clsGrupoOperadores& objOperador() { return *m_objOperador; }
    int32_t intNumeroDeclaracion = 0;
    std::string strReferencia;
    std::string strFicheroPDF; // barcode data lines, prefix "KTP"; made with the first of them
    // Diskette lines: the run's work file (prefix "KTD"), from lngInicioDisco, lngLongitudDisco
    // bytes; empty until the first line.
    std::string strFicheroDisco;
    int64_t lngInicioDisco = 0;
    int64_t lngLongitudDisco = 0;

    void Terminar();
    void EliminarFicherosTemporales();
    // Hands the lines written so far to the file, for the outputs to read.
    void CerrarFicheros();
    // The operator group's counts and sums against the declarant's totals (841 to 844).
    bool booValidarDeclaracion(plataforma::Coleccion& p_colErrores);
    bool booGuardarRegistro(const std::string& p_strRegistro, const std::string& p_strTipo);

  private:
    // Closes the barcode lines' file and lets go of what only the reading needed.
    void Cerrar();
    // The barcode line of a record "1", "2" or "9"; "" when it cannot be built.
    std::string strCalcularRegistroPDF(const std::string& p_strTipo, const std::string& p_strRegistro);
    // Whether the field map carries every counter of the format; a box says which is missing.
    bool booRegistroCompleto(const std::string& p_strFormato,
                             const tramas::clsProcesadorFicheros& p_objFormatos,
                             const plataforma::Coleccion& p_MAC);

    std::unique_ptr<clsDeclarante> m_objDeclarante;
    std::unique_ptr<clsGrupoOperadores> m_objOperador;
    // The barcode lines stay open for appending while the declaration is read: opening the
    // file for every line costs more than reading the record.
    // Made when the first line is written and let go when the declaration has been read: a run
    // of many declarations keeps no stream for each.
    struct FicheroAbierto {
        std::unique_ptr<char[]> bufer; // set before the opening, as the stream asks
        std::ofstream f;
    };
    std::unique_ptr<FicheroAbierto> m_ficPDF;
    static std::unique_ptr<FicheroAbierto> Abrir(const std::string& p_strRuta);
    // The barcode map of the operator records (index 0) and the rectifications (1) as the first
    // of them laid it out: the header's texts stay, the operator's are written over by place.
    struct LineaBarras {
        plataforma::Coleccion mac;
        std::vector<moldes::LugarMAC> lugares;
        bool lista = false;
    };
    // Made with the first barcode line of a header and let go with the next header or when the
    // declaration has been read: a run of many declarations keeps none.
    struct Barras {
        // The barcode header of the declaration as its records carry it, made with the first one.
        plataforma::Coleccion macCabecera;
        std::array<LineaBarras, 2> lineas;
    };
    std::unique_ptr<Barras> m_objBarras;
};

} // namespace modimp
