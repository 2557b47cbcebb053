// The backup manager: registered files below one base folder saved into one ".KTB" archive
// with our DCL compression, and restored from one. A restore reads and checks the whole
// archive, expands every file beside its target and checks it before the first target is
// replaced; each target is then swapped in by a rename, so an interrupted restore leaves
// every file either old or new, whole.
#pragma once

#include "dll/respaldo/ArchivoCopia.h"
#include "dll/respaldo/iDialogosCopia.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace respaldo
{

class clsGestorCopiaSeguridad
{
  public:
    // The key of this edition's archives, the setting's default.
    static constexpr const char* kClavePorDefecto = "COP_917_2004";

    clsGestorCopiaSeguridad();

    // Key written into and required of every archive; a setting, never shown or logged.
    const std::string& strClave() const { return m_strClave; }
    void strClave(const std::string& v) { m_strClave = v; }
    // Base folder of the registered files and the folder the dialogs open on.
    const std::string& strRuta() const { return m_strRuta; }
    void strRuta(const std::string& v) { m_strRuta = v; }
    const std::string& strModelo() const { return m_strModelo; }
    void strModelo(const std::string& v) { m_strModelo = v; }
    int16_t intEjercicio() const { return m_intEjercicio; }
    void intEjercicio(int16_t v) { m_intEjercicio = v; }
    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& v) { m_strIdioma = v; }

    bool booAgregarFichero(const std::string& p_strSubRuta, const std::string& p_strArchivo);
    // True when cancelled (p_booCancelado) or when the archive was written and read back equal.
    bool booSalvar(std::string& p_strFichero, bool& p_booCancelado);
    // True when cancelled (p_booCancelado) or when every file of the archive was restored.
    // With files registered, an archive that holds any other file (or one of them twice) is
    // refused before anything is changed: a restore puts back only what a backup writes.
    bool booRestaurar(bool& p_booCancelado);

    // The dialogs; the Qt windows unless a caller hands in others.
    void Dialogos(std::shared_ptr<iDialogosCopia> p_dialogos) { m_dialogos = std::move(p_dialogos); }
    // A check of each expanded file before any target is replaced (its temporary path and
    // its name in the archive); false refuses the restore. None by default.
    using Comprobador = std::function<bool(const std::string& p_strFichero, const std::string& p_strNombre)>;
    void ComprobarAntesDeSustituir(Comprobador p_fn) { m_comprobar = std::move(p_fn); }

    // Called at each step of a backup (each file compressed, each piece of the archive written,
    // the archive renamed into place, read back) and of a restore (every block read, each
    // stretch expanded, each file checked, the safety copy, the swap): the kill tests stop the
    // run exactly there.
    using Paso = std::function<void(const char* p_szPaso)>;
    void fnPaso(Paso p_fn) { m_fnPaso = std::move(p_fn); }

    // The default archive name: "Copia Seguridad <model> <exercise>".
    std::string strNombreCopiaDefecto() const;

  private:
    std::string strRutaDestino(const EntradaCopia& e) const;
    // Writes the archive into the open work file `p_fd`: the header, then every registered
    // file compressed into its block. A failed write empties `p_strFichero`.
    bool booCrearFichero(int p_fd, std::string& p_strFichero);
    bool booComprobarCopiaSeguridad(const std::string& p_strFichero);
    bool booRecuperarCabeceras(const std::string& p_strFichero, uint64_t& p_inicio, std::string& p_digesto);
    bool booSoloFicherosRegistrados() const;
    bool booRecomponerFicheros(const std::string& p_strFichero, uint64_t p_inicio,
                               const std::string& p_digesto, bool p_booComparar);

    std::string m_strClave = kClavePorDefecto;
    std::string m_strRuta;
    std::string m_strModelo;
    int16_t m_intEjercicio = 0;
    std::string m_strIdioma = "C";
    std::vector<EntradaCopia> m_colFicheros;
    std::vector<EntradaCopia> m_colCabeceras;
    std::shared_ptr<iDialogosCopia> m_dialogos;
    Comprobador m_comprobar;
    Paso m_fnPaso;
    void Pasar(const char* p_szPaso) const
    {
        if (m_fnPaso)
            m_fnPaso(p_szPaso);
    }
};

} // namespace respaldo
