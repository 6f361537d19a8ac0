#pragma once
// In the browser the data folder lives in memory and is copied into the page's IndexedDB; each
// committed write asks for that copy. On the desktop the file system keeps the data: nothing to do.
namespace quarn {

void keepCommittedDataInBrowser();

}  // namespace quarn
