// The archive dialogs of the backup and restore, answered with one fixed path; an empty path
// stands for the user cancelling.
#pragma once

#include "dll/respaldo/iDialogosCopia.h"

#include <string>
#include <utility>

namespace prueba
{

struct DialogosFijos : respaldo::iDialogosCopia {
    DialogosFijos() = default;
    explicit DialogosFijos(std::string p) : archivo(std::move(p)) {}
    std::string archivo;
    bool booElegirCopiaNueva(const std::string&, const std::string&, const std::string&,
                             std::string& p_strFichero) override
    {
        p_strFichero = archivo;
        return !archivo.empty();
    }
    bool booElegirCopiaExistente(const std::string&, const std::string&, std::string& p_strFichero) override
    {
        p_strFichero = archivo;
        return !archivo.empty();
    }
};

} // namespace prueba
