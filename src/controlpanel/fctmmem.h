#pragma once

#include "controlpanel/nxcprequest.h"

#include <QVector>

#include <string>

namespace NxControlPanel {

class NxTcpSendMessage;
struct indic;

// Error-table indices of the file commands.
inline constexpr int ERR_FILE_NAME_NOT_FOUND = 31;
inline constexpr int ERR_FILE_NAME = 32;
// Longest file or folder name (the last part of a path).
inline constexpr int MMEM_NAME_MAX = 32;
// Bytes of a file moved at a time, either way.
inline constexpr int MMEM_PIECE = 15000;

// The remote client's current directory on the SD card: "/" at start, then beginning and
// ending with "/"; the interpreter thread's only.
extern std::string o_g_currentDirectory;

// MMEMory: a small file system view of the SD card for the remote client.
int MmemCat(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int MmemCatNo(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int MmemCdir(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int MmemData(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int MmemDel(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int MmemStat(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

// 0 when the last part of the name (after its last "/") is a file name the instrument takes: at
// most 32 characters, a "." not at its end, no ":", and the whole name not ending with "~";
// else 32. Base and extension (buffers of MMEM_NAME_MAX + 1 bytes, or null) receive the parts
// around the last ".".
int isFileNameOK(char const* name, char* base, char* extension);
// 0 for a folder name of at most 32 characters without ":" that is neither "." nor "..", else 32.
int isDirNameOK(char const* name);
// A file (host path, its last component never followed) as a definite-length block and "\n\r":
// 31 when it is not there, 32 for a link, 22 when it cannot be opened or is no regular file,
// else the result of the last write. A file that shrinks while sent is padded with zero bytes
// to the length announced.
int file_send(char* path, NxTcpSendMessage* sender);
// Replaces the file (host path; a link or anything but a regular file in its place is refused)
// with length bytes of the command's input, once they have all arrived; until then they go to a
// file beside it, removed when the input ends first: 32 when the file cannot be made, 22 when a
// write or the input fails (the file as it was), else 0. The bytes not taken after a failure are
// left to the interpreter's block discard.
int file_receive(char* path, int length);

} // namespace NxControlPanel
