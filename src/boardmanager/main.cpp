#include "nxboardmanagerprocess.h"

int main(int argc, char* argv[])
{
    return NxBoardManagerProcess::run(argc, argv);
}
