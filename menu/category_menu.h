// Placeholder until the menu framework lands.
#pragma once

class IMenu {
public:
    virtual ~IMenu() = default;
};

class CategoryMenu : public IMenu {};
