// lexigril: the dialog that looks patterns up in the French word list.
#include "app/qt/RuzodozuDor.h"

int main(int argc, char** argv)
{
    RuzodozuDor theApp(argc, argv);
    theApp.InitInstance();
    return 0;
}
