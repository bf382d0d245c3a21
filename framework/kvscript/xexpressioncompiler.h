// Builds the operator tree of one expression (operands and "+", "-", "*", "/", "=" with their
// precedence, parentheses, calls, references) and writes it as an expression record in prefix
// order. Operand data lives in a 2,048-byte pool, nodes in a pool of 128; an expression that
// needs more is refused.
#ifndef XEXPRESSIONCOMPILER_H
#define XEXPRESSIONCOMPILER_H

#include "xscriptsubcompiler.h"

class XExpressionCompiler : public XScriptSubCompiler
{
public:
    enum
    {
        KIND_NUMBER = 1,
        KIND_STRING = 2,
        KIND_REFERENCE = 3,
        KIND_CALL = 4,
        KIND_ADD = 0x40,
        KIND_SUBTRACT = 0x41,
        KIND_MULTIPLY = 0x42,
        KIND_DIVIDE = 0x43,
        KIND_ASSIGN = 0x45
    };
    enum
    {
        DATA_SIZE = 2048,
        MAX_NODES = 128,
        MAX_PARENTHESES = 256
    };

    struct sNode
    {
        sNode* m_parent;
        sNode* m_left;
        sNode* m_right;
        sNode* m_child;
        unsigned int m_kind;
        unsigned short m_priority;
        short m_rightFirst;
        unsigned char* m_data;
        unsigned int m_length;  // bytes of the operand's data
    };

    XExpressionCompiler();
    virtual ~XExpressionCompiler();

    int CompileSection() override;
    virtual sNode* InsertNode(unsigned int kind, unsigned char* data, unsigned int length);

private:
    void ReadOperands();
    bool ReadOperand();
    void ReadCall();
    void InsertOperator(unsigned int kind, unsigned short priority);
    void Write(const sNode* node);

    unsigned char* m_data;
    sNode* m_nodes;
    sSection m_pool;
    sNode* m_last;
    sNode* m_root;
    unsigned int m_nodeCount;
    unsigned int m_depth;
};

#endif
