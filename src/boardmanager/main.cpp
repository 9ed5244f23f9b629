#include "boardmanager/Core/nxboardmanagerprocess.h"

int main(int argc, char* argv[])
{
    return NxBoardManagerProcess::run(argc, argv);
}
