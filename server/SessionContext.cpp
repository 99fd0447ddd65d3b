/*
 * Sets up a session's state with a fresh random id and its own sequence store.
 */
#include "server/SessionContext.h"

#include "server/DatabaseFolder.h"
#include "server/Password.h"

namespace korvo::server {

// `folder` must stay declared before `sequences`, whose path is built from the member.
SessionContext::SessionContext(std::filesystem::path folderPath, std::string userName, int timeoutMs)
    : folder(std::move(folderPath)),
      user(std::move(userName)),
      sessionId(randomHex(16)),
      busyTimeoutMs(timeoutMs),
      sequences(folder / kSequenceFile, timeoutMs)
{
}

} // namespace korvo::server
