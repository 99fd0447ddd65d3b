// The module linked into korvo-demo: started in the process as the library's load would start
// it, synchronised as DBSync does, and released as LibExit does; open() opens a demonstration.
#pragma once

#include "demo/Demo.h"
#include "host/ScreenHost.h"

namespace korvo::demo {

class DemoHost : public host::ScreenHost {
public:
    explicit DemoHost(const Demo& demo);
    ~DemoHost() override;
    DemoHost(const DemoHost&) = delete;
    DemoHost& operator=(const DemoHost&) = delete;

    void dbSync(db::hDBIDb handle) override;
    bool canOpen() const override { return demo_.open != nullptr; }
    std::string missingText() const override;
    void open(bool modal) override;
    void exit() override;

private:
    const Demo& demo_;
    bool exited_ = false;
};

} // namespace korvo::demo
