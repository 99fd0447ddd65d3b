/*
 * The base message is built first, while path is still intact; only then is it moved.
 */
#include "platform/grid/EFileError.h"

namespace korvo::grid {

EFileError::EFileError(std::string path, std::string detail)
    : std::runtime_error("Não foi possível ler o arquivo \"" + path + "\"."),
      path_(std::move(path)),
      detail_(std::move(detail)) {}

}  // namespace korvo::grid
