// Sends the diskette presentation file to its destination folder: counts the 1.44 MB disks
// it needs, lets the user choose the destination (unless the caller names one) and copies it
// in parts of 1 400 000 characters numbered ".001", ".002"..., asking for a new disk before
// each part on a removable medium. A file already written as those parts (clsPartesDisco) on
// the destination's file system has its part files renamed into place instead. A failure or cancellation also leaves a "GRV" line in the
// error file when an error manager is given.
#pragma once

#include "dll/ajustes/ClsGestorErrores.h"
#include "dll/ajustes/clsGestorMensajes.h"
#include "dll/marcha/clsGestorProgreso.h"
#include "dll/rumbo/clsPartesDisco.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rumbo
{

class clsFicherosSalida
{
  public:
    // Characters of line text in one part; also the largest file that goes out unnumbered.
    // The disks counted are the parts the copy makes, so that no label names a disk too many.
    static constexpr int64_t TamanoParte = 1400000;
    // A line at least this long is a record.
    static constexpr int64_t LongitudRegistro = 250;

    // One part of the copy as a stretch of the diskette file's bytes [inicio, fin).
    using Tramo = TramoDisco;
    // Every part made line by line even when the file's lines all end in CR LF (for tests that
    // hold both ways of copying to the same parts).
    bool booCopiaPorLineas = false;

    std::shared_ptr<ajustes::clsGestorMensajes> m_GestorMensajes() const;
    void m_GestorMensajes(std::shared_ptr<ajustes::clsGestorMensajes> p_objGestor);
    std::shared_ptr<marcha::clsGestorProgreso> m_GestorProgreso() const;
    void m_GestorProgreso(std::shared_ptr<marcha::clsGestorProgreso> p_objGestor);
    // Where failures and cancellations are recorded as serious errors; none: not recorded.
    std::shared_ptr<ajustes::ClsGestorErrores> m_GestorErrores() const;
    void m_GestorErrores(std::shared_ptr<ajustes::ClsGestorErrores> p_objGestor);
    std::string strFicheroDisco() const;
    void strFicheroDisco(const std::string& p_strFichero);
    // The diskette file (then the folder strFicheroDisco names) already lies in these files, in
    // order, each one part of the copy, as clsPartesDisco writes them: the file is not read again
    // to count the disks, and on the destination's file system, unless that is a removable
    // medium, each file is renamed into place instead of copied. None: the file is one file.
    void colPartes(std::vector<Tramo> p_colPartes);
    std::string strFicheroSalida() const;
    void strFicheroSalida(const std::string& p_strFichero);
    int16_t intFicheroDisco() const;
    void intFicheroDisco(int16_t p_intFichero);
    std::string strIdioma() const;
    void strIdioma(const std::string& p_strIdioma);
    bool BooAceptar() const;
    void BooAceptar(bool p_booAceptar);
    // Where the parts go for a destination, given or chosen in the dialog: a work folder made in
    // it, whose files the caller names when its whole run has succeeded ("" when none can be
    // made). Unset: the destination itself. A removable medium of more than one disk takes each
    // part whole under its name, since its disks are gone by the end.
    void fnCarpetaObra(std::function<std::string(const std::string&)> p_fnCarpeta);

    // p_intTotalDiscos receives the number of disks; an empty p_strUnidad shows the dialog.
    // True unless a step failed or the copy was cancelled; BooAceptar tells a cancelled dialog.
    bool booMostrar(int16_t& p_intTotalDiscos, const std::string& p_strUnidad);

  private:
    bool booCopiar(const std::string& p_strUnidad, int16_t p_intDiscos, int64_t p_lngLongitud);
    // The parts as stretches of the file, when its lines go out as they lie; p_colEscritas gets
    // those still to be synced.
    bool booCopiarTramos(const std::string& p_strUnidad, int16_t p_intDiscos, const std::string& p_strDisco,
                         bool p_booExtraible, std::string p_strDestino,
                         std::vector<std::string>& p_colEscritas);
    bool booNuevoDisco(const std::string& p_strUnidad);
    static bool booExisteFichero(const std::string& p_strFichero);
    // Runs one step of the copy; a failure asks Retry or Cancel. False once cancelled.
    bool booPaso(const std::string& p_strUnidad, const std::function<void()>& p_fnPaso);
    void Informar(int16_t p_intParte, int16_t p_intDiscos, const std::string& p_strDestino);
    std::string strMensaje(const std::string& p_strCodigo);
    // What the error file says of a run that had no destination.
    std::string strSinDestino() const;
    std::string strDestino(const std::string& p_strUnidad, int16_t p_intParte, bool p_booNumerado) const;

    std::shared_ptr<ajustes::clsGestorMensajes> m_objGestorMensajes;
    std::shared_ptr<marcha::clsGestorProgreso> m_objGestorProgreso;
    std::shared_ptr<ajustes::ClsGestorErrores> m_objGestorErrores;
    std::string m_strFicheroDisco;
    std::string m_strFicheroSalida;
    int16_t m_intFicheroDisco = 0;
    std::string m_strIdioma;
    bool m_booAceptar = false;
    std::string m_strPrefijoProgreso;
    std::string m_strUnidadMostrada;
    std::string m_strMotivo; // why the run failed or was cancelled, for the error file
    std::function<std::string(const std::string&)> m_fnCarpetaObra;
    std::optional<std::vector<Tramo>> m_colTramos; // of the file being copied, when it has them
    std::vector<Tramo> m_colPartes;                // the files it lies in, when it was written so
    bool m_booRenombradas = false;                 // parts were renamed into the destination
};

} // namespace rumbo
