#pragma once

#include "game/core/bindings/VMManager.h"
#include "platform/engine/Component.h"

#include <string>

// A component that follows a bound value: it listens under its key from
// waking to destruction and, when _InitSet, shows the value when it starts.
template <class T>
class VMBase : public pk::Component {
public:
    bool _InitSet = false;
    std::string _key;

    virtual void OnValueInit() {}
    virtual void OnValueChanged(T /*oldValue*/, T /*newValue*/) {}

protected:
    void Awake() override { VMManager::On<T, T>(_key, Listener()); }
    void OnDestroy() override { VMManager::Off<T, T>(_key, Listener()); }
    void Start() override {
        if (_InitSet) OnValueInit();
    }

private:
    VMMethod<T, T> Listener() { return VMMethod<T, T>(this, &VMBase::OnValueChanged); }
};

// What a condition drives: param is a text (the conditions pass the empty one).
class IVMResult {
public:
    virtual void True(const std::string& param) = 0;
    virtual void False(const std::string& param) = 0;

protected:
    ~IVMResult() = default;
};

// Judges a value; a comparison component of the same object as its condition.
template <class T>
class VMComparisonBase : public pk::Component {
public:
    std::string kType;  // the operator
    T nValue{};         // the operand

    virtual bool Judge(T value) const = 0;
};

// Judges the value with the comparison of its object and drives the result
// of its object; with either missing it does nothing.
template <class T>
class VMConditionBase : public VMBase<T> {
public:
    void OnValueInit() override { JudgeResult(VMManager::Get<T>(this->_key)); }
    void OnValueChanged(T /*oldValue*/, T newValue) override { JudgeResult(newValue); }

    void JudgeResult(T value) {
        if (_pCondition == nullptr || _pResult == nullptr) return;
        if (_pCondition->Judge(value)) _pResult->True("");
        else _pResult->False("");
    }

protected:
    void Awake() override {
        VMBase<T>::Awake();
        _pCondition = this->Owner().template GetComponent<VMComparisonBase<T>>();
        _pResult = this->Owner().template GetComponent<IVMResult>();
    }

    VMComparisonBase<T>* _pCondition = nullptr;
    IVMResult* _pResult = nullptr;
};
