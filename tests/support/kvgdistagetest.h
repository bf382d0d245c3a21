// Window tests on a real GDI stage: each test gets a new stage, which is exited and deleted
// before the windows of the test are.
#ifndef KVGDISTAGETEST_H
#define KVGDISTAGETEST_H

#include "kvgdistage.h"
#include "kvwindowtest.h"

class KvGdiStageTest : public KvWindowTest
{
protected:
    void SetUp() override
    {
        KvWindowTest::SetUp();
        if (IsSkipped())
            return;
        stage = XNEW(KvGdiStage)();
    }
    void TearDown() override
    {
        if (stage)
        {
            stage->Exit();
            delete stage;
        }
        KvWindowTest::TearDown();
    }

    KvGdiStage* stage = nullptr;
};

#endif
