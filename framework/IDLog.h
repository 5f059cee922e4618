#pragma once
// IDLog: a component with a logging switch of its own.
namespace Kavro::Framework {

// Read/write logging switch of one component.
class IDLog {
public:
    virtual ~IDLog() = default;
    virtual bool GetLogEnable() const = 0;
    virtual void SetLogEnable(bool enable) = 0;
};

}  // namespace Kavro::Framework
